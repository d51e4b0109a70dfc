// Station lists to and from other players: "Export stations…" and "Import
// stations…" in the tree's context menu and the tray, and XSPF files dropped
// onto the tree.
#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

#include "stations/stationexchange.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/importpreview.h"
#include "ui/mainwindow.h"

namespace {

// One row per format that can be written. The filter is kept untranslated and goes through tr()
// when the dialog is built; the suffix is lower case without a dot, as exportStations() compares
// it with a lowered one.
struct ExportFormat
{
    const char *filter;
    const char *suffix;
    QByteArray (*write)(const QVector<ExchangedStation> &);
};

// The order matters: the dialog's filters are built from these rows in turn, so a filter's
// position there is also its row here. The first row is the fallback.
const ExportFormat kFormats[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "M3U playlist (*.m3u)"), "m3u", &writeM3U},
    {QT_TRANSLATE_NOOP("MainWindow", "PLS playlist (*.pls)"), "pls", &writePls},
    {QT_TRANSLATE_NOOP("MainWindow", "XSPF playlist (*.xspf)"), "xspf", &writeXspf},
};

// The folder a menu entry acts on: a folder itself, a station its folder.
QModelIndex folderAt(const TreeModel &pModel, const QModelIndex &pIndex)
{
    // An invalid index stands for the top level and is returned before an item is looked up. A
    // station at the top level gives an invalid parent, so it ends up the same way.
    if (!pIndex.isValid() || pModel.getItem(pIndex)->getIsFolder())
        return pIndex;
    return pIndex.parent();
}

// Appends the folders below pParent depth first, each one ahead of its subfolders, and passes over
// stations. A folder "Jazz" holding a folder "Live" gives "Jazz", then "Jazz / Live".
void listFolders(const TreeModel &pModel, const QModelIndex &pParent, const QString &pPath,
                 QVector<ImportPreview::Folder> *pFolders)
{
    for (int row = 0; row < pModel.rowCount(pParent); ++row) {
        const QModelIndex child = pModel.index(row, 0, pParent);
        if (!pModel.getItem(child)->getIsFolder())
            continue;
        const QString path = pPath.isEmpty()
                                 ? child.data().toString()
                                 : pPath + QStringLiteral(" / ") + child.data().toString();
        *pFolders << ImportPreview::Folder{path, QPersistentModelIndex(child)};
        listFolders(pModel, child, path, pFolders);
    }
}

} // namespace

void MainWindow::addExchangeEntries(QMenu *pMenu, const QModelIndex &pAt)
{
    // Persistent indexes, because the entries run later, when rows may have moved. For a station
    // inside "Jazz", import is offered "Jazz" while export takes the whole list. pAt must belong
    // to the station model, not to the proxy.
    const QPersistentModelIndex folder(folderAt(*model, pAt));
    // Export takes the folder clicked, anything else the whole list.
    const QPersistentModelIndex exported(
        pAt.isValid() && model->getItem(pAt)->getIsFolder() ? pAt : QModelIndex());
    pMenu->addSeparator();
    pMenu->addAction(tr("Export stations…"), this, [this, exported] { exportStations(exported); });
    pMenu->addAction(tr("Import stations…"), this, [this, folder] { importStations(folder); });
}

void MainWindow::exportStations(const QPersistentModelIndex &pFolder)
{
    const QString name = pFolder.isValid() ? pFolder.data().toString() : tr("Stations");
    QStringList filters;
    for (const ExportFormat &format : kFormats)
        filters << tr(format.filter);
    auto *dialog = new QFileDialog(this, tr("Export stations"),
                                   QDir::home().filePath(name + QStringLiteral(".m3u")));
    dialog->setObjectName(QStringLiteral("exportStationsDialog"));
    // Gone once answered (accept() hides a dialog, it does not close it).
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    // The path is taken by value because a suffix may be added to it. The dialog can still be
    // asked for its filter here, as deleteLater() waits for the event loop.
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog, pFolder](QString pPath) {
        // The format the name says, else the filter chosen (whose suffix is added).
        const ExportFormat *format = nullptr;
        // Only the part after the last dot counts: "Jazz.PLS" is written as PLS whatever filter is
        // chosen, while "Jazz.txt" with the XSPF filter becomes "Jazz.txt.xspf".
        const QString suffix = QFileInfo(pPath).suffix().toLower();
        for (const ExportFormat &f : kFormats) {
            if (suffix == QLatin1String(f.suffix))
                format = &f;
        }
        if (!format) {
            const int chosen = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
            // indexOf() gives -1 for a filter that is not in the list; the bound turns that into
            // row 0, M3U.
            format = &kFormats[qBound(0, chosen, int(std::size(kFormats)) - 1)];
            pPath += QLatin1Char('.') + QLatin1String(format->suffix);
        }
        // Collected once the file is chosen, so changes made to the tree while the dialog was open
        // are exported too.
        const QVector<ExchangedStation> stations = collectStations(model->getItem(pFolder));
        QSaveFile out(pPath);
        // QSaveFile writes beside the target and replaces it only in commit(), so a failure on the
        // way leaves an existing file as it was.
        if (!out.open(QIODevice::WriteOnly) || out.write(format->write(stations)) < 0 ||
            !out.commit()) {
            qDebug() << "Export to" << pPath << "failed:" << out.errorString();
            ui.radioTree->showNotice(tr("Couldn't export to %1: %2")
                                         .arg(QDir::toNativeSeparators(pPath), out.errorString()));
            return;
        }
        qDebug() << "Exported" << stations.size() << "stations to" << pPath;
        ui.radioTree->showNotice(tr("Exported %n stations to %1", nullptr, stations.size())
                                     .arg(QDir::toNativeSeparators(pPath)));
    });
    dialog->open();
}

void MainWindow::importStations(const QPersistentModelIndex &pFolder)
{
    auto *dialog = new QFileDialog(this, tr("Import stations"), QDir::homePath());
    dialog->setObjectName(QStringLiteral("importStationsDialog"));
    // Gone once answered (accept() hides a dialog, it does not close it).
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(
        {tr("Station lists (*.m3u *.m3u8 *.pls *.xspf *.txt)"), tr("All files (*)")});
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, pFolder](const QString &pPath) { previewImport(pPath, pFolder); });
    dialog->open();
}

// Second half of the import: reads the file, shows the preview, and changes the tree only once
// that is accepted. A read error ends it with a notice and no preview.
void MainWindow::previewImport(const QString &pPath, const QPersistentModelIndex &pFolder)
{
    const ExchangeRead read = readStationExchangeFile(pPath);
    qDebug() << "Import of" << pPath << ":" << read.stations.size() << "stations,"
             << read.skippedEntries << "left out" << read.error;
    if (!read.error.isEmpty()) {
        ui.radioTree->showNotice(
            tr("Not imported: %1 (%2)").arg(QFileInfo(pPath).fileName(), read.error));
        return;
    }
    // The top level comes first with an invalid index, so current = 0 is right both for an import
    // there and when pFolder is not found. With "Top level", "Jazz", "Jazz / Live", importing into
    // the last gives 2.
    QVector<ImportPreview::Folder> folders{{tr("Top level"), QPersistentModelIndex()}};
    listFolders(*model, QModelIndex(), QString(), &folders);
    int current = 0;
    for (int i = 0; i < folders.size(); ++i) {
        if (folders[i].index == pFolder)
            current = i;
    }
    // Holds its own copy of what was read, because the preview keeps the planner after this
    // function has returned. The whole tree is passed along with the target folder.
    const auto planner = [this, read](const QModelIndex &pTarget) {
        return planImport(model->getItem(QModelIndex()), model->getItem(pTarget), read.stations);
    };
    auto *preview = new ImportPreview(pPath, read, folders, current, planner, this);
    // The deletion is deferred to the event loop, so the accepted handler can still read the
    // target and the plan from the preview.
    connect(preview, &QDialog::finished, preview, &QObject::deleteLater);
    connect(preview, &QDialog::accepted, this, [this, preview] {
        // The tree may have changed while the preview was open: planned again.
        const QModelIndex target = preview->target();
        // Only the stations the preview found to be new go in again, not all that were read: if 7
        // of 10 were new, these 7 are checked against the tree as it is now.
        const ImportPlan plan = planImport(model->getItem(QModelIndex()), model->getItem(target),
                                           preview->plan().fresh);
        // The notice gives the number returned here, not the one previewed, since the two can
        // differ after the second planning.
        const int added = applyImport(*model, target, plan);
        qDebug() << "Imported" << added << "stations";
        ui.radioTree->showNotice(tr("Added %n stations", nullptr, added));
        updateActions();
    });
    preview->open();
}
