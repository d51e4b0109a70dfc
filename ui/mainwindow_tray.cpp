// The tray icon with its menu, and the small information commands of the window.
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

#include "app/apppath.h"
#include "app/identity.h"
#include "ui/mainwindow.h"
#include "ui/website.h"

namespace {

const char kTrayMenuStyle[] = "QMenu { background: rgb(212, 208, 200); border: 2px solid #555; }"
                              "QMenu::item:selected { color: green; background: white; }";

// Folders and files are handed to the desktop as proper file URLs, so that a path with
// a blank, a "#" or a "?" still names the file.
void openLocal(const QString &pPath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(pPath));
}

} // namespace

// Has to run before createTrayIcon(), which puts these actions into its menu, and after
// setSearchPages(), as createSongActions() builds the search menu from that list.
void MainWindow::createActions()
{
    quitAction = new QAction(tr("Quit"), this);
    connect(quitAction, &QAction::triggered, this, &MainWindow::exitPlayer);
    aboutAction = new QAction(tr("About"), this);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    createSongActions();
}

// Only the entries made in place are created here. The pause, back and live actions come from
// setupTimeShift(), the song actions, "About" and "Quit" from createActions(); both must have run,
// and findAction must exist too.
void MainWindow::createTrayIcon()
{
    trayIconMenu = new QMenu(this);
    trayIconMenu->addAction(pauseAction);
    trayIconMenu->addAction(backAction);
    trayIconMenu->addAction(liveAction);
    trayIconMenu->addSeparator();
    trayIconMenu->addAction(copyTitleAction);
    trayIconMenu->addMenu(searchSongMenu);
    trayIconMenu->addAction(keepSongAction);
    trayIconMenu->addSeparator();
    trayIconMenu->addAction(findAction);
    // An empty index names no folder, for the export here and the import below.
    trayIconMenu->addAction(tr("Export stations…"), this,
                            [this] { exportStations(QPersistentModelIndex()); });
    trayIconMenu->addAction(tr("Import stations…"), this,
                            [this] { importStations(QPersistentModelIndex()); });
    // This call also sets sleepOff, which the sleep timer's text handler checks when the timer is
    // no longer active.
    trayIconMenu->addMenu(createSleepMenu());
    trayIconMenu->addMenu(createOutputMenu());
    trayIconMenu->addAction(createLoudnessAction());
    scheduleAction = trayIconMenu->addAction(tr("Schedule"));
    connect(scheduleAction, &QAction::triggered, this, &MainWindow::showScheduleDialog);
    trayIconMenu->addAction(aboutAction);
    trayIconMenu->addSeparator();
    trayIconMenu->addAction(quitAction);
    trayIconMenu->setStyleSheet(QLatin1String(kTrayMenuStyle));

    // The icon does not take over the menu set on it; both belong to the window and go with it.
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setContextMenu(trayIconMenu);
    // The presenter is a value assigned here, with the icon just made and the desktop found at run
    // time.
    tray = TrayPresenter(trayIcon, TrayPresenter::currentDesktop());
}

void MainWindow::setIcon(int pState)
{
    tray.setIcon(pState);
}

// Only a plain click, Trigger, brings the window up. A double click, a middle click or the request
// for the context menu is just logged.
void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger) {
        qDebug() << "iconActivated with strange reason:" << int(reason);
        return;
    }
    qDebug() << "Tray icon leftclicked";
    // show() would leave a minimized window minimized, so that case needs showNormal(). It is not
    // used for the others, because it would also undo a maximized window. Raising and activating
    // follow, since a window that is already visible may lie behind others.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MainWindow::showAbout()
{
    qDebug() << "showAbout";
    const QString text = tr("Wavoria v.%1").arg(QLatin1String(identity::kVersion)) +
                         QStringLiteral("\n") + tr("(c) 2024 The Wavoria developers") +
                         QStringLiteral("\n\n") + tr("Built with QT SDK and Bass audio library") +
                         QStringLiteral("\n") +
                         tr("Thanks to every station that keeps its stream open to all.") +
                         QStringLiteral("\n\n") + tr("Built with Qt %1 and FFmpeg").arg(qVersion());
    QMessageBox::about(this, tr("Wavoria"), text);
}

// There is no settings dialog behind this: it opens the folder that also holds songs.txt and
// stationextras.txt, for the desktop's file manager to show.
void MainWindow::showSettings()
{
    qDebug() << "showSettings";
    openLocal(AppPath);
}

void MainWindow::showRecPath()
{
    qDebug() << "showRecPath";
    openLocal(recPath);
}

void MainWindow::showHelp()
{
    qDebug() << "showHelp";
    // Beside the program in a build folder, under share/doc once installed.
    const QDir programFolder(QApplication::applicationDirPath());
    // The copy beside the program wins. The installed one is taken only if the first is missing
    // and the second exists: a program in /usr/bin gives
    // /usr/bin/../share/doc/wavoria/readme_eng.txt, cleaned to
    // /usr/share/doc/wavoria/readme_eng.txt. With neither there, the path beside the program is
    // still the one handed on and logged.
    QString path = programFolder.filePath(QStringLiteral("readme_eng.txt"));
    const QString installed =
        programFolder.filePath(QStringLiteral("../share/doc/wavoria/readme_eng.txt"));
    if (!QFileInfo::exists(path) && QFileInfo::exists(installed))
        path = QDir::cleanPath(installed);
    const QUrl url = QUrl::fromLocalFile(path);
    qDebug() << url.toString();
    QDesktopServices::openUrl(url);
}

void MainWindow::on_pbLogo_clicked()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(website::kMakerWebSite), QUrl::TolerantMode));
}
