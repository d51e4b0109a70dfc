/*
 * Shows the kept songs as rows of a tree and lets the user copy, search, delete or export them.
 * reload() reads the file into lines_ and builds the rows from it, and each row carries its index
 * into lines_. Copying, searching and deleting go back through that index, not through the text
 * shown, so the rows and lines_ must change together, as they do in reload(). Export works from
 * lines_ as well and ignores the selection. Problems and the export's result share one label.
 */
#include "history/keptsongsview.h"

#include <QClipboard>
#include <QDebug>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>

#include "app/displaytext.h"
#include "ui_keptsongsview.h"

namespace {
// Holds, in column 0, the row's index into lines_, which is also the index KeptSongs::remove()
// takes.
constexpr int kLineRole = Qt::UserRole;
const char kPlainFilter[] = QT_TRANSLATE_NOOP("KeptSongsView", "Plain list (*.txt)");
const char kCsvFilter[] = QT_TRANSLATE_NOOP("KeptSongsView", "CSV (*.csv)");
} // namespace

KeptSongsView::KeptSongsView(const QString &pFileName, const QVector<SearchPage> &pPages,
                             QWidget *pParent)
    : QWidget(pParent), ui(new Ui_KeptSongsView), songs_(pFileName), searchMenu_(new QMenu(this))
{
    // Also connects the on_..._clicked slots by name, so renaming a button or its slot breaks the
    // link without a compile error.
    ui->setupUi(this);
    ui->twKeptSongs->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (const SearchPage &page : pPages) {
        // The page is captured by value because the action outlives pPages. With several songs
        // selected, the topmost one is searched for.
        searchMenu_->addAction(page.name, this, [this, page] {
            const QVector<KeptSong> selected = selectedSongs();
            if (!selected.isEmpty())
                emit openUrl(searchUrl(page, selected.first().track));
        });
    }
    ui->pbSearchSong->setMenu(searchMenu_);
    connect(ui->twKeptSongs, &QTreeWidget::itemSelectionChanged, this,
            &KeptSongsView::updateButtons);
    reload();
}

KeptSongsView::~KeptSongsView()
{
    delete ui;
}

void KeptSongsView::reload()
{
    QString error;
    lines_ = songs_.read(&error);
    // An empty error wipes an earlier message.
    ui->lSongsProblem->setText(error);
    QList<QTreeWidgetItem *> items;
    // Backwards, since the file has its newest line last. A line that is no song's gets no row but
    // still counts: a song, another line and a song give rows carrying 2 and 0.
    for (int i = lines_.size() - 1; i >= 0; --i) {
        const std::optional<KeptSong> &song = lines_.at(i).song;
        if (!song)
            continue;
        auto *item = new QTreeWidgetItem({QLocale().toString(song->when, QLocale::ShortFormat),
                                          shownText(song->track), shownText(song->station)});
        item->setData(0, kLineRole, i);
        item->setToolTip(1, toolTipText(song->track));
        items << item;
    }
    ui->twKeptSongs->clear();
    ui->twKeptSongs->addTopLevelItems(items);
    // Called outright because the row count can change without the selection changing, and the
    // export button depends on it.
    updateButtons();
}

QVector<KeptSong> KeptSongsView::selectedSongs(QVector<int> *pLines) const
{
    QVector<KeptSong> songs;
    // In the view's order: newest first.
    for (int row = 0; row < ui->twKeptSongs->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = ui->twKeptSongs->topLevelItem(row);
        if (!item->isSelected())
            continue;
        const int line = item->data(0, kLineRole).toInt();
        // Needs no check: reload() makes rows only for lines that hold a song.
        songs << *lines_.at(line).song;
        if (pLines)
            *pLines << line;
    }
    return songs;
}

void KeptSongsView::updateButtons()
{
    const bool any = !ui->twKeptSongs->selectedItems().isEmpty();
    ui->pbCopySongs->setEnabled(any);
    ui->pbSearchSong->setEnabled(any && !searchMenu_->isEmpty());
    ui->pbDeleteSongs->setEnabled(any);
    ui->pbExportSongs->setEnabled(ui->twKeptSongs->topLevelItemCount() > 0);
}

void KeptSongsView::on_pbCopySongs_clicked()
{
    QStringList tracks;
    for (const KeptSong &song : selectedSongs())
        tracks << song.track;
    const QString text = tracks.join(QLatin1Char('\n'));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Where the platform has a separate mouse selection, such as X11, a middle click pastes the
    // tracks too.
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

void KeptSongsView::on_pbDeleteSongs_clicked()
{
    QVector<int> lines;
    selectedSongs(&lines);
    if (lines.isEmpty())
        return;
    // The indexes come from the last read. Songs appended since then do not shift them.
    const QString failure = songs_.remove(lines);
    if (!failure.isEmpty()) {
        qDebug() << "Kept songs cannot be deleted:" << failure;
        ui->lSongsProblem->setText(tr("Couldn't delete: %1").arg(failure));
        // The rows still match lines_, and a reload() here would replace the message just shown.
        return;
    }
    reload();
}

void KeptSongsView::on_pbExportSongs_clicked()
{
    // Told apart by the translated filter the dialog shows.
    const QString csvFilter = tr(kCsvFilter);
    auto *dialog = new QFileDialog(this, tr("Export kept songs"), QString(),
                                   tr(kPlainFilter) + QStringLiteral(";;") + csvFilter);
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->selectFile(QStringLiteral("songs.txt"));
    connect(dialog, &QFileDialog::filterSelected, dialog,
            [dialog, csvFilter](const QString &pFilter) {
                // The suffix is added to a name typed without one: "songs" becomes "songs.csv"
                // under the CSV filter.
                dialog->setDefaultSuffix(pFilter == csvFilter ? QStringLiteral("csv")
                                                              : QStringLiteral("txt"));
            });
    // filterSelected reports only a change of filter, so the suffix for the first one is set here.
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, dialog, csvFilter](const QString &pFile) {
                // The filter decides the format, not the ending of the file name.
                exportTo(pFile, dialog->selectedNameFilter() == csvFilter ? SongExport::Csv
                                                                          : SongExport::Plain);
            });
    dialog->open();
}

void KeptSongsView::exportTo(const QString &pFileName, SongExport pFormat)
{
    QVector<KeptSong> songs;
    // The same order as the view, newest first.
    for (auto line = lines_.crbegin(); line != lines_.crend(); ++line) {
        if (line->song)
            songs << *line->song;
    }
    QSaveFile out(pFileName);
    const QByteArray bytes = exportSongs(songs, pFormat);
    // QSaveFile replaces the target only in commit(), so a failure in an earlier step leaves an
    // existing file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qDebug() << "Kept songs cannot be exported:" << out.errorString();
        // Both arguments go in by one call, so a "%2" within the file name is not taken for a
        // place to fill.
        ui->lSongsProblem->setText(tr("Couldn't write %1: %2").arg(pFileName, out.errorString()));
        return;
    }
    ui->lSongsProblem->setText(tr("%n song(s) written to %1", "", songs.size()).arg(pFileName));
}
