// Filtering a large station tree as the user types, against loading that tree.
//
//   wavoria-bench-stationfilter [--runs N] [--stations N] [--pattern TEXT]
//
// Each keystroke installs the pattern typed so far on the sorting filter proxy.
// "collapsed" is what the tree view needs with its folders closed (the top level
// only); "expanded" also walks every visible row at every level, as a view with
// every folder open would. "costly pattern" types a pattern that backtracks without
// end against one long title of the tree: the expression engine the filter used before
// (QRegExp, on that one title) against the bounded filter (the whole keystroke).

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegExp>
#include <QTemporaryDir>
#include <QVector>

#include "app/apppath.h"
#include "bench/stations/generatedlist.h"
#include "bench/stations/median.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The model logs a few debug lines per load; their I/O is not what is measured.
void dropDebug(QtMsgType pType, const QMessageLogContext &pContext, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        previousHandler(pType, pContext, pMessage);
}

// Maps every visible row below pParent, as an expanded view would; returns the count.
int walk(const QAbstractItemModel &pModel, const QModelIndex &pParent = {})
{
    int rows = pModel.rowCount(pParent);
    int total = rows;
    for (int row = 0; row < rows; ++row)
        total += walk(pModel, pModel.index(row, 0, pParent));
    return total;
}

double msSince(const QElapsedTimer &pTimer)
{
    return pTimer.nsecsElapsed() / 1e6;
}

struct Keystroke
{
    QString pattern;
    int shown = 0;
    QVector<double> collapsedMs;
    QVector<double> expandedMs;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(dropDebug);
    const QStringList args = QCoreApplication::arguments();
    int runs = 5;
    int stations = 50000;
    QString typed = QStringLiteral("lounge");
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--stations") && i + 1 < args.size()) {
            stations = std::max(20, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--pattern") && i + 1 < args.size()) {
            typed = args.at(++i);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--stations N] [--pattern TEXT]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir dir;
    AppPath = dir.path() + '/';
    QFile list(AppPath + QStringLiteral("radiolist.txt"));
    const QByteArray bytes = generateList(stations);
    if (!list.open(QIODevice::WriteOnly) || list.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write the station list\n");
        return 1;
    }
    list.close();

    QVector<double> loadMs;
    QVector<double> expandAllMs;
    QVector<double> costlyOldMs;
    QVector<double> costlyFilterMs;
    const QString costlyPattern = QStringLiteral("(a|aa)*c");
    const QString longTitle = QString(2000, QLatin1Char('a'));
    QVector<Keystroke> keys(typed.size() + 1);
    int allRows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        TreeModel model;
        TreeSortFilterProxyModel collapsed;
        collapsed.setSourceModel(&model);
        collapsed.sort(0, Qt::AscendingOrder);
        collapsed.rowCount();
        loadMs << msSince(timer);
        for (int k = 0; k < keys.size(); ++k) {
            // The last one matches nothing: every title is searched.
            keys[k].pattern = k < typed.size() ? typed.left(k + 1) : QStringLiteral("zq#");
            timer.restart();
            collapsed.setFilterText(keys[k].pattern);
            collapsed.rowCount();
            keys[k].collapsedMs << msSince(timer);
        }

        TreeSortFilterProxyModel expanded;
        expanded.setSourceModel(&model);
        expanded.sort(0, Qt::AscendingOrder);
        timer.restart();
        allRows = walk(expanded);
        expandAllMs << msSince(timer);
        for (int k = 0; k < keys.size(); ++k) {
            timer.restart();
            expanded.setFilterText(keys[k].pattern);
            keys[k].shown = walk(expanded);
            keys[k].expandedMs << msSince(timer);
        }

        model.setData(model.index(0, 0, model.index(0, 0)), longTitle);
        expanded.setFilterText(QString());
        QRegExp old(costlyPattern, Qt::CaseInsensitive, QRegExp::RegExp);
        timer.restart();
        old.indexIn(longTitle);
        costlyOldMs << msSince(timer);
        timer.restart();
        for (int k = 0; k < costlyPattern.size(); ++k)
            expanded.setFilterText(costlyPattern.left(k + 1));
        walk(expanded);
        costlyFilterMs << msSince(timer) / costlyPattern.size();
    }

    const double load = median(loadMs);
    std::printf("Station filter, %d stations (%d rows), %d runs (medians)\n", stations, allRows,
                runs);
    std::printf("load list + sorted proxy (collapsed view)   %9.2f ms\n", load);
    std::printf("expand every folder of the unfiltered tree  %9.2f ms\n", median(expandAllMs));
    std::printf("%-10s %8s %14s %14s %12s\n", "keystroke", "shown", "collapsed ms", "expanded ms",
                "vs load");
    double worst = 0;
    double sum = 0;
    for (int k = 0; k < typed.size(); ++k) {
        const Keystroke &key = keys.at(k);
        const double collapsed = median(key.collapsedMs);
        const double expanded = median(key.expandedMs);
        worst = std::max(worst, expanded);
        sum += expanded;
        std::printf("%-10s %8d %14.2f %14.2f %11.2fx\n", qPrintable(key.pattern), key.shown,
                    collapsed, expanded, expanded / load);
    }
    std::printf("per keystroke (expanded): mean %.2f ms, worst %.2f ms = %.2fx the load time\n",
                sum / typed.size(), worst, worst / load);
    const Keystroke &none = keys.last();
    std::printf("no match (%s): collapsed %.2f ms, expanded %.2f ms = %.2fx the load time\n",
                qPrintable(none.pattern), median(none.collapsedMs), median(none.expandedMs),
                median(none.expandedMs) / load);
    const double costlyOld = median(costlyOldMs);
    const double costlyFilter = median(costlyFilterMs);
    std::printf("costly pattern %s, one %d-character title: before (QRegExp, that title "
                "alone) %.2f ms, filter (every title, per keystroke) %.2f ms = %.3fx\n",
                qPrintable(costlyPattern), int(longTitle.size()), costlyOld, costlyFilter,
                costlyFilter / costlyOld);
    return 0;
}
