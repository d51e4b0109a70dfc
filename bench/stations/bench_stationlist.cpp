// Loads a generated large station list and the compiled-in default list, each in a
// fresh child process, and compares load time and peak memory.
//
//   wavoria-bench-stationlist [--runs N] [--stations N]
//
// The child mode (--child <case> <dir/>) is internal: it loads <dir>/radiolist.txt
// once and prints one RESULT line.

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include "app/apppath.h"
#include "bench/stations/childmeasure.h"
#include "bench/stations/generatedlist.h"
#include "bench/stations/median.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

const char kListName[] = "radiolist.txt";

void countItems(const TreeItem *pItem, int &pStations, int &pFolders)
{
    for (const TreeItem *child : pItem->childItems) {
        if (child->getIsFolder())
            ++pFolders;
        else
            ++pStations;
        countItems(child, pStations, pFolders);
    }
}

QtMessageHandler previousHandler = nullptr;

// The model logs a few debug lines per load; their I/O is not what is measured.
void dropDebug(QtMsgType pType, const QMessageLogContext &pContext, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        previousHandler(pType, pContext, pMessage);
}

int runChild(const QString &pCase, const QString &pDir)
{
    previousHandler = qInstallMessageHandler(dropDebug);
    AppPath = pDir;
    const bool peakReset = resetPeakRss();
    const qint64 baseKb = procStatusKb("VmHWM");

    QElapsedTimer timer;
    timer.start();
    auto model = std::make_unique<TreeModel>();
    const qint64 ns = timer.nsecsElapsed();
    const qint64 peakKb = procStatusKb("VmHWM");

    int stations = 0;
    int folders = 0;
    countItems(model->getItem(QModelIndex()), stations, folders);
    std::printf("RESULT %s stations=%d folders=%d ns=%lld base_kb=%lld peak_kb=%lld reset=%d\n",
                qPrintable(pCase), stations, folders, static_cast<long long>(ns),
                static_cast<long long>(baseKb), static_cast<long long>(peakKb), peakReset ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

bool writeFile(const QString &pPath, const QByteArray &pBytes)
{
    QFile file(pPath);
    return file.open(QIODevice::WriteOnly) && file.write(pBytes) == pBytes.size() && file.flush();
}

struct Sample
{
    int stations = 0;
    int folders = 0;
    double ms = 0;
    double peakMb = 0;
    double deltaMb = 0;
};

struct Case
{
    QString name;
    QString dir;
    qint64 fileBytes = 0;
    QVector<Sample> samples;
};

bool runOnce(Case &pCase, bool &pPeakReset)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), pCase.name, pCase.dir});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "child for %s failed: %s\n", qPrintable(pCase.name),
                     qPrintable(child.errorString()));
        return false;
    }
    const QHash<QByteArray, qint64> values = childResult(child.readAllStandardOutput());
    if (values.isEmpty()) {
        std::fprintf(stderr, "child for %s printed no result\n", qPrintable(pCase.name));
        return false;
    }
    Sample sample;
    sample.stations = int(values.value("stations"));
    sample.folders = int(values.value("folders"));
    sample.ms = values.value("ns") / 1e6;
    sample.peakMb = values.value("peak_kb") / 1024.0;
    sample.deltaMb = (values.value("peak_kb") - values.value("base_kb")) / 1024.0;
    pPeakReset = pPeakReset && values.value("reset") == 1;
    pCase.samples << sample;
    return true;
}

template <typename Field> double medianOf(const Case &pCase, Field pField)
{
    QVector<double> values;
    for (const Sample &sample : pCase.samples)
        values << pField(sample);
    return median(values);
}

int runParent(int pRuns, int pStations)
{
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary directory: %s\n", qPrintable(tmp.errorString()));
        return 1;
    }
    const QDir root(tmp.path());
    root.mkdir(QStringLiteral("default"));
    root.mkdir(QStringLiteral("large"));

    // The default list goes through the same file path as the large one, so the two
    // loads differ only in the list.
    QFile resource(QStringLiteral(":/radiolist.txt"));
    if (!resource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "default list resource missing\n");
        return 1;
    }
    const QByteArray defaultList = resource.readAll();
    const QByteArray largeList = generateList(pStations);

    Case small{QStringLiteral("default"),
               root.filePath(QStringLiteral("default")) + '/',
               defaultList.size(),
               {}};
    Case large{QStringLiteral("%1k").arg(pStations / 1000.0),
               root.filePath(QStringLiteral("large")) + '/',
               largeList.size(),
               {}};
    if (!writeFile(small.dir + kListName, defaultList) ||
        !writeFile(large.dir + kListName, largeList)) {
        std::fprintf(stderr, "cannot write the station lists\n");
        return 1;
    }

    // Interleaved, so drift in machine load hits both cases alike.
    bool peakReset = true;
    for (int run = 0; run < pRuns; ++run) {
        if (!runOnce(small, peakReset) || !runOnce(large, peakReset))
            return 1;
    }
    for (const Sample &sample : qAsConst(large.samples)) {
        if (sample.stations != pStations) {
            std::fprintf(stderr, "large list loaded %d stations, expected %d\n", sample.stations,
                         pStations);
            return 1;
        }
    }

    std::printf("Station list load, %d runs per case, each in a fresh process (medians)\n", pRuns);
    std::printf("%-8s %9s %8s %9s %11s %11s %12s\n", "case", "stations", "folders", "file KB",
                "load ms", "peak RSS MB", "delta MB");
    double ms[2];
    double peak[2];
    double delta[2];
    const Case *cases[] = {&small, &large};
    for (int i = 0; i < 2; ++i) {
        const Case &c = *cases[i];
        ms[i] = medianOf(c, [](const Sample &s) { return s.ms; });
        peak[i] = medianOf(c, [](const Sample &s) { return s.peakMb; });
        delta[i] = medianOf(c, [](const Sample &s) { return s.deltaMb; });
        std::printf("%-8s %9d %8d %9.1f %11.2f %11.1f %12.2f\n", qPrintable(c.name),
                    c.samples.first().stations, c.samples.first().folders, c.fileBytes / 1024.0,
                    ms[i], peak[i], delta[i]);
    }
    std::printf("ratio %s/default: load time %.0fx, peak RSS %.2fx, delta over baseline %.0fx\n",
                qPrintable(large.name), ms[1] / ms[0], peak[1] / peak[0],
                delta[0] > 0 ? delta[1] / delta[0] : 0.0);
    if (!peakReset)
        std::printf("note: VmHWM could not be reset; deltas include startup peaks\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(resources);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();

    if (args.value(1) == QLatin1String("--child") && args.size() == 4)
        return runChild(args.at(2), args.at(3));

    int runs = 5;
    int stations = 50000;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--stations") && i + 1 < args.size()) {
            stations = std::max(20, args.at(++i).toInt());
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--stations N]\n", argv[0]);
            return 2;
        }
    }
    return runParent(runs, stations);
}
