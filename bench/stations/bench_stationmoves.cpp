// Bulk edits of a large station tree, as the user waits for them: Ctrl+X on many
// stations picked one by one (every few rows of a 50,000-station list, also under a
// filter), then Ctrl+V into a folder, save included; and "Add to list" of many found
// stations at once, against adding them one at a time (one change and one save each,
// as the tree did before), side by side in one run.
//
//   wavoria-bench-stationmoves [--stations N] [--picked N] [--added N]

#include <cstdio>
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTreeView>

#include "app/apppath.h"
#include "bench/stations/generatedlist.h"
#include "stations/radiocl.h"
#include "stations/rtreeview.h"
#include "stations/stationmover.h"
#include "stations/stationtreeeditor.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The tree traces every moved row; the traces' I/O is not what is measured.
void dropDebug(QtMsgType pType, const QMessageLogContext &pContext, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        previousHandler(pType, pContext, pMessage);
}

int argument(const QStringList &pArgs, const QString &pName, int pDefault)
{
    const int at = pArgs.indexOf(pName);
    return at >= 0 && at + 1 < pArgs.size() ? pArgs.at(at + 1).toInt() : pDefault;
}

// A tree as the window has it: the list file, the model, the sorting filter, the
// view with every folder open (its mover with it) and the editor.
struct Tree
{
    explicit Tree(const QByteArray &pList, const QString &pFilter)
    {
        AppPath = dir.path() + QLatin1Char('/');
        QFile file(AppPath + QStringLiteral("radiolist.txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(pList);
        file.close();
        model = std::make_unique<TreeModel>();
        proxy.setSourceModel(model.get());
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        if (!pFilter.isEmpty())
            proxy.setFilterRegExp(pFilter);
        view.setModel(&proxy);
        view.resize(400, 600);
        view.show();
        view.expandAll();
        mover = view.findChild<StationMover *>();
        editor =
            std::make_unique<StationTreeEditor>(model.get(), &proxy, &view, StationTreeActions());
        QApplication::processEvents();
    }

    // Every pStep-th station row the view shows, as view indexes, outside the last
    // top-level folder (where they go).
    QModelIndexList stations(int pStep, int pCount) const
    {
        QModelIndexList picked;
        int seen = 0;
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &pParent) {
            const int rows = proxy.rowCount(pParent) - (pParent.isValid() ? 0 : 1);
            for (int row = 0; row < rows && picked.size() < pCount; ++row) {
                const QModelIndex index = proxy.index(row, 0, pParent);
                if (model->getItem(proxy.mapToSource(index))->getIsFolder())
                    walk(index);
                else if (seen++ % pStep == 0)
                    picked << index;
            }
        };
        walk(QModelIndex());
        return picked;
    }

    QTemporaryDir dir;
    std::unique_ptr<TreeModel> model;
    TreeSortFilterProxyModel proxy;
    RTreeView view;
    StationMover *mover = nullptr; // the view's
    std::unique_ptr<StationTreeEditor> editor;
};

// Selects the rows, cuts them and pastes them into the last top-level folder; returns
// the milliseconds from the paste to the tree shown again.
double cutAndPaste(Tree &pTree, const QModelIndexList &pRows)
{
    const QModelIndex target =
        pTree.mover->folderOf(pTree.proxy.index(pTree.proxy.rowCount() - 1, 0));
    const int before = pTree.model->rowCount(target);
    QItemSelection selection;
    for (const QModelIndex &row : pRows)
        selection.select(row, row);
    pTree.view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    pTree.mover->cutSelection();
    QElapsedTimer clock;
    clock.start();
    pTree.mover->pasteInto(target);
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    if (pTree.model->rowCount(target) != before + pRows.size())
        std::printf("moved %d of %d rows\n", pTree.model->rowCount(target) - before,
                    int(pRows.size()));
    return ms;
}

double addFound(Tree &pTree, int pCount, bool pOneByOne)
{
    QList<RadioCL *> found;
    for (int i = 0; i < pCount; ++i)
        found << new RadioCL(QStringLiteral("Found %1").arg(i),
                             new QStringList{QStringLiteral("http://found.example/%1").arg(i)});
    const QModelIndex where = pTree.proxy.index(0, 0);
    QElapsedTimer clock;
    clock.start();
    if (pOneByOne) {
        QModelIndex at = where;
        for (RadioCL *radio : qAsConst(found)) {
            const QModelIndex added = pTree.editor->AddStation(at, radio);
            if (added.isValid())
                at = added;
        }
    } else {
        pTree.editor->AddStations(where, found);
    }
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(dropDebug);
    const QStringList args = app.arguments();
    const int stations = argument(args, QStringLiteral("--stations"), 50000);
    const int picked = argument(args, QStringLiteral("--picked"), 10000);
    const int added = argument(args, QStringLiteral("--added"), 500);
    const QByteArray list = generateList(stations);

    std::printf("%d stations in the list\n", stations);
    std::printf("%-44s %8s %10s %12s\n", "case", "rows", "ms", "ms per row");
    const auto report = [](const char *pCase, int pRows, double pMs) {
        std::printf("%-44s %8d %10.1f %12.3f\n", pCase, pRows, pMs, pMs / qMax(1, pRows));
        std::fflush(stdout);
    };
    {
        Tree tree(list, QString());
        const QModelIndexList rows = tree.stations(4, picked);
        report("cut/paste, every 4th station", rows.size(), cutAndPaste(tree, rows));
    }
    {
        Tree tree(list, QStringLiteral("a"));
        const QModelIndexList rows = tree.stations(2, picked);
        report("cut/paste, every 2nd under the filter \"a\"", rows.size(), cutAndPaste(tree, rows));
    }
    double addNow = 0.0;
    double addBefore = 0.0;
    {
        Tree tree(list, QString());
        addNow = addFound(tree, added, false);
        report("add found stations: at once", added, addNow);
    }
    {
        Tree tree(list, QString());
        addBefore = addFound(tree, added, true);
        report("add found stations: one at a time", added, addBefore);
    }
    std::printf("%-44s %33.1fx\n", "  one at a time against at once", addBefore / addNow);
    return 0;
}
