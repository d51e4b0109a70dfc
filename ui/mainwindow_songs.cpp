// "What was that song?": the track that plays copied (Ctrl+Shift+C), looked
// up on a search page, or kept in songs.txt (Ctrl+K), from the tray menu and
// the track's context menu; the history window's "Kept songs".
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>

#include "app/apppath.h"
#include "history/keptsongs.h"
#include "history/keptsongsview.h"
#include "history/showhistory.h"
#include "ui/mainwindow.h"

// Must run before createSongActions() and addKeptSongsView(): the search menu is filled there once
// from searchPageList, and the view is handed the list when it is made. A later call changes
// neither of them by itself. Pages that cannot be used are logged and left out.
void MainWindow::setSearchPages(const QStringList &pConfigured)
{
    QStringList problems;
    searchPageList = searchPages(pConfigured, &problems);
    for (const QString &problem : qAsConst(problems))
        qDebug() << "A search page is passed over:" << problem;
}

// The entries of the tray menu and of the track's context menu.
void MainWindow::createSongActions()
{
    copyTitleAction = new QAction(tr("Copy title"), this);
    connect(copyTitleAction, &QAction::triggered, this, &MainWindow::copyTitle);
    keepSongAction = new QAction(tr("Keep this song"), this);
    connect(keepSongAction, &QAction::triggered, this, &MainWindow::keepSong);
    searchSongMenu = new QMenu(tr("Search for this song"), this);
    // Each entry keeps its own copy of the page, as the loop's reference is gone by the time of
    // the click. The track is read at the click, so the search is for what plays then, and an
    // empty text opens nothing.
    for (const SearchPage &page : qAsConst(searchPageList)) {
        searchSongMenu->addAction(page.name, this, [this, page] {
            const QString track = playbackControl->trackText();
            if (!track.isEmpty())
                openSearchPage(searchUrl(page, track));
        });
    }
    ui.lTrackNameTxt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.lTrackNameTxt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pAt) {
                // popup() does not wait, so the menu is made on the heap and deletes itself when
                // closed. The two actions and the submenu belong to the window and survive it; the
                // tray menu uses the same ones.
                auto *menu = new QMenu(this);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addAction(copyTitleAction);
                menu->addMenu(searchSongMenu);
                menu->addAction(keepSongAction);
                menu->popup(ui.lTrackNameTxt->mapToGlobal(pAt));
            });
    // The keys are separate shortcuts that trigger the actions, so a key press and a menu click
    // end in the same slot.
    for (const auto &[keys, action] :
         {std::pair{QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_C), copyTitleAction},
          std::pair{QKeySequence(Qt::CTRL + Qt::Key_K), keepSongAction}}) {
        auto *shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    }
    // Both signals are needed: playing can stop while the track's text stays, and the text can
    // change while the state stays.
    connect(playbackControl.get(), &PlaybackController::trackChanged, this,
            &MainWindow::updateSongActions);
    connect(playbackControl.get(), &PlaybackController::stateChanged, this,
            &MainWindow::updateSongActions);
    updateSongActions();
}

// One condition rules all three: something plays and its track has a text. The search menu also
// stays disabled when it has no pages to offer.
void MainWindow::updateSongActions()
{
    const bool track = playbackControl->isPlaying() && !playbackControl->trackText().isEmpty();
    copyTitleAction->setEnabled(track);
    keepSongAction->setEnabled(track);
    searchSongMenu->setEnabled(track && !searchSongMenu->isEmpty());
}

void MainWindow::copyTitle()
{
    // The shortcut comes here through trigger(), so the enabled state is tested in the slot and
    // not left to the menu.
    if (!copyTitleAction->isEnabled())
        return;
    const QString track = playbackControl->trackText();
    qDebug() << "Copying the title:" << track;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(track, QClipboard::Clipboard);
    // Where the platform has a primary selection, as X11 does, the title can then be pasted with
    // the middle button too.
    if (clipboard->supportsSelection())
        clipboard->setText(track, QClipboard::Selection);
}

void MainWindow::keepSong()
{
    if (!keepSongAction->isEnabled())
        return;
    // The song is put together before the file is touched, so the time, track, station and address
    // are those of this moment, and the messages below name the same track that was written.
    const KeptSong song{QDateTime::currentDateTime(), playbackControl->trackText(),
                        playbackControl->stationTitle(), playbackControl->streamUrl()};
    bool added = false;
    // An empty text means success; added then tells a new song from one that was already there. It
    // starts as false, so only keep() can report a new one.
    const QString failure = KeptSongs(AppPath + QStringLiteral("songs.txt")).keep(song, &added);
    if (!failure.isEmpty()) {
        qDebug() << "The song cannot be kept:" << failure;
        tray.showMessage(tr("Keep this song"), tr("Couldn't keep the song: %1").arg(failure));
        return;
    }
    qDebug() << (added ? "Song kept:" : "Song kept already:") << song.track;
    tray.showMessage(added ? tr("Song kept") : tr("Kept already"), song.track);
    // A song kept already leaves the list as it was, so the history window's view is reloaded only
    // for a new one.
    if (added)
        emit songKept();
}

// Serves both the search menu and the kept songs view. When the desktop cannot open the address,
// the message names just the host, as the full search address would be long.
void MainWindow::openSearchPage(const QUrl &pUrl)
{
    qDebug() << "Searching:" << pUrl.toString(QUrl::FullyEncoded);
    if (!QDesktopServices::openUrl(pUrl))
        tray.showMessage(tr("Search for this song"), tr("No browser opens %1").arg(pUrl.host()));
}

// The history window's second view, made with the window.
void MainWindow::addKeptSongsView(ShowHistory *pViewer)
{
    // The path must stay the same as in keepSong(), or the view would show another file than the
    // one songs are written to.
    auto *view = new KeptSongsView(AppPath + QStringLiteral("songs.txt"), searchPageList, pViewer);
    connect(view, &KeptSongsView::openUrl, this, &MainWindow::openSearchPage);
    connect(this, &MainWindow::songKept, view, &KeptSongsView::reload);
    pViewer->addView(view, tr("Kept songs"));
}
