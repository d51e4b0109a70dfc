/*
 * Builds the main window, takes it down, and answers requests to show, close or quit it. The
 * constructor is a chain in which order counts: the layout first, then the engine together with
 * the configuration, then actions, tray, tree and the playback and recording connections. The
 * destructor ends what uses the engine before Cleanup() shuts it down. Closing the window and the
 * Quit button both write the settings first, and a message from a later copy can set the sleep
 * timer or bring the window up.
 */
#include "ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>

#include "app/apppath.h"
#include "app/identity.h"
#include "engine/alarmrunner.h"
#include "engine/sleeptimer.h"
#include "engine/trackinfo.h"
#include "engine/volumecontroller.h"
#include "online/servicehost.h"
#include "online/usageping.h"
#include "recording/timedrecording.h"
#include "stations/stationtreeeditor.h"
#include "stations/treemodel.h"
#include "ui/spectrumpresenter.h"

// The controllers take their pointer from the engine member, since pEngine is empty after the
// move. That works because the header declares engine before them, and members are initialised in
// that order.
MainWindow::MainWindow(std::unique_ptr<PlaybackEngine> pEngine,
                       std::unique_ptr<RecordingEncoder> pEncoder, QWidget *pParent)
    : BackgroundDragged(pParent), engine(std::move(pEngine)), recordingEncoder(std::move(pEncoder)),
      playbackControl(std::make_unique<PlaybackController>(engine.get())),
      volumeControl(std::make_unique<VolumeController>(engine.get()))
{
    ui.setupUi(this);
    rateClock.start();
    initBitRate();
    // Reads the configuration too, and may finish the engine start within this call.
    // audioEngineStarted() then runs while trayIcon is still null, which is why it tests the
    // pointer before showing a state.
    initAudioEngine();
    initOggQualityMap();

    createActions();
    setupSleepTimer();
    setupTimeShift();
    createTrayIcon();
    setIcon(0);
    trayIcon->setVisible(true);
    setWindowTitle(tr("Wavoria v%1").arg(QLatin1String(identity::kVersion)));
    initSpectrum();

    readSettings();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::iconActivated);
    setupRadioTree();
    history.open(AppPath + QStringLiteral("history.txt"));
    connectPlayback();
    connectRecording();
    setupSchedule();
    setupLogos();
    StopPlayback();

    // The installed icon theme may be missing (a copy started from the build folder).
    setWindowIcon(QIcon(QStringLiteral(":/images/wavoria_256x256.png")));
    createShortcuts();
    setShadow(ui.bnShowHistory);
    setShadow(ui.pbPlay);
    setShadow(ui.pbRecord);
    setShadow(ui.pbQuit);
    CheckNewVersion();
    setupUsagePing();
    connectDesktopControls();
}

MainWindow::~MainWindow()
{
    // Their streams and recordings end while the engine is still there.
    delete timedRecording;
    timedRecording = nullptr;
    delete alarm;
    alarm = nullptr;
    Cleanup();
    delete spectrum; // the picture goes before the button
    spectrum = nullptr;
    history.close();
    delete model;
}

void MainWindow::initOggQualityMap()
{
    fillOggQualityMap(OggQualityMap);
}

void MainWindow::createShortcuts()
{
    // The two null arguments are QShortcut's slot names, not needed as activated is connected
    // below. Only slots without arguments fit the pointer type.
    const auto add = [this](const QKeySequence &keys, void (MainWindow::*slot)()) {
        auto *shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    add(QKeySequence(Qt::CTRL + Qt::Key_S), &MainWindow::showSettings);
    add(QKeySequence(Qt::CTRL + Qt::Key_E), &MainWindow::showRecPath);
    add(QKeySequence(Qt::Key_F1), &MainWindow::showHelp);
    add(QKeySequence(Qt::CTRL + Qt::Key_H), &MainWindow::showHistory);
    add(QKeySequence(Qt::CTRL + Qt::Key_D), &MainWindow::showFindStations);
    add(QKeySequence(Qt::Key_Space), &MainWindow::on_pbPlay_clicked);
    add(QKeySequence(Qt::Key_MediaPlay), &MainWindow::on_pbPlay_clicked);
    add(QKeySequence(Qt::Key_Delete), &MainWindow::removeRow);
    add(QKeySequence(Qt::Key_Insert), &MainWindow::insertStation);
    add(QKeySequence(Qt::Key_Plus), &MainWindow::insertSubfolder);
}

void MainWindow::setShadow(QPushButton *pButton)
{
    applyButtonShadow(pButton);
}

void MainWindow::activateMainWin(const QString &pMsg)
{
    qDebug() << "activateMainWin  message received:" << pMsg;
    // "Sleep 20m" from a later copy started with --sleep: the timer, no window.
    if (pMsg.startsWith(QLatin1String(identity::kSleepMessage))) {
        // The rest of the message after the prefix is the length; if it cannot be parsed, the
        // timer stays as it was.
        if (const auto length = parseSleepLength(pMsg.mid(int(qstrlen(identity::kSleepMessage)))))
            setSleepTimer(*length);
        return;
    }
    if (pMsg == QLatin1String(identity::kWakeupMessage)) {
        show();
        raise();
    }
}

void MainWindow::exitPlayer()
{
    qDebug() << "quitApp";
    QApplication::quit();
}

void MainWindow::on_pbQuit_clicked()
{
    // exit() leaves the event loop without a close event, so closeEvent() cannot be relied on to
    // write the settings.
    writeSettings();
    QApplication::exit(0);
}

void MainWindow::on_MainWindow_close()
{
    qDebug() << "MainWindow::on_MainWindow_close";
    writeSettings();
}

void MainWindow::closeEvent(QCloseEvent *pEvent)
{
    qDebug() << "MainWindow::closeEvent";
    on_MainWindow_close();
    // Hidden with no tray icon to click, the player could only be found again by
    // starting it a second time: without a tray, closing minimises instead.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // An ignored close event keeps the window open, so it can be minimised. The settings are
        // already written by then.
        pEvent->ignore();
        showMinimized();
        return;
    }
    pEvent->accept();
}
