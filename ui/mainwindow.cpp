#include "ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QMessageBox>
#include <QMouseEvent>
#include <QShortcut>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "engine/trackinfo.h"
#include "online/servicehost.h"
#include "online/usageping.h"
#include "stations/stationtreeeditor.h"
#include "stations/treemodel.h"

MainWindow::MainWindow(QWidget *pParent) : QMainWindow(pParent)
{
    ui.setupUi(this);
    createTimers();
    rateClock.start();
    initBitRate();
    initAudioEngine();
    initOggQualityMap();
    connectEngineSignals();

    createActions();
    createTrayIcon();
    setIcon(0);
    trayIcon->setVisible(true);
    setWindowTitle(QStringLiteral("Wavoria v") + QLatin1String(identity::kVersion));
    initSpectrum();

    readSettings();
    connect(trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::iconActivated);
    setupRadioTree();
    history.open(AppPath + QStringLiteral("history.txt"));
    StopPlayback();

    // The installed icon theme may be missing (a copy started from the build folder).
    setWindowIcon(QIcon(QStringLiteral(":/images/wavoria_256x256.png")));
    createShortcuts();
    setShadow(ui.bnShowHistory);
    setShadow(ui.pbPlay);
    setShadow(ui.pbRecord);
    setShadow(ui.pbQuit);
    CheckNewVersion();
    usagePing = new UsagePing(this);
}

MainWindow::~MainWindow()
{
    Cleanup();
    ui.specButton->setImage(nullptr); // the picture goes before the button
    history.close();
    setCurrentRadio(nullptr);
    delete lastMsgBox;
    delete model;
}

void MainWindow::readConfiguration()
{
    const PlayerConfig config = readPlayerConfig(AppPath + QStringLiteral("wavoria.cfg"));
    applyProxySettings(config);
    recPath = config.recPath;
    serviceBase = serviceBaseUrl(config.serviceHost);
}

void MainWindow::initOggQualityMap()
{
    fillOggQualityMap(OggQualityMap);
}

void MainWindow::createShortcuts()
{
    const auto add = [this](const QKeySequence &keys, void (MainWindow::*slot)()) {
        auto *shortcut = new QShortcut(keys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    add(QKeySequence(Qt::CTRL + Qt::Key_S), &MainWindow::showSettings);
    add(QKeySequence(Qt::CTRL + Qt::Key_E), &MainWindow::showRecPath);
    add(QKeySequence(Qt::Key_F1), &MainWindow::showHelp);
    add(QKeySequence(Qt::CTRL + Qt::Key_H), &MainWindow::showHistory);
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

void MainWindow::initBitRate()
{
    networkRate.reset();
    ui.lNetUsageTxt->setText(QStringLiteral("-"));
    ui.lAudioQuality->setText(QStringLiteral("-"));
}

void MainWindow::setBitrateDisplay(const QString &pText)
{
    ui.lNetUsageTxt->setText(pText);
}

void MainWindow::setAudioQuaDisplay(const QString &pText)
{
    ui.lAudioQuality->setText(pText);
}

void MainWindow::sampleNetworkRate(qint64 pDownloadPosition)
{
    if (const auto average = networkRate.sample(pDownloadPosition, rateClock.elapsed()))
        setBitrateDisplay(QString::number(*average));
}

void MainWindow::AddToHistory(const QString &pText, bool pNewStation)
{
    emit HistoryChanged(history.append(pText, pNewStation));
}

void MainWindow::activateMainWin(const QString &pMsg)
{
    qDebug() << "activateMainWin  message received:" << pMsg;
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
        pEvent->ignore();
        showMinimized();
        return;
    }
    pEvent->accept();
}

void MainWindow::mousePressEvent(QMouseEvent *pEvent)
{
    drag.press(this, pEvent);
}

void MainWindow::mouseMoveEvent(QMouseEvent *pEvent)
{
    drag.move(this, pEvent);
}
