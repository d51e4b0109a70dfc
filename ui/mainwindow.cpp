#include "ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QSortFilterProxyModel>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "stations/treemodel.h"

MainWindow::MainWindow(QWidget *pParent) : QMainWindow(pParent)
{
    ui.setupUi(this);
    readConfiguration();
    setWindowTitle(QStringLiteral("Wavoria v") + QLatin1String(identity::kVersion));
    readSettings();
    setupRadioTree();
    history.open(AppPath + QStringLiteral("history.txt"));
}

MainWindow::~MainWindow()
{
    Cleanup();
    history.close();
    delete model;
}

void MainWindow::INITDIALOG() {}

void MainWindow::Cleanup() {}

void MainWindow::readConfiguration()
{
    const PlayerConfig config = readPlayerConfig(AppPath + QStringLiteral("wavoria.cfg"));
    applyProxySettings(config);
    recPath = config.recPath;
}

void MainWindow::setupRadioTree()
{
    model = new TreeModel;
    proxyModel = new QSortFilterProxyModel(this);
    proxyModel->setSourceModel(model);
    ui.radioTree->setModel(proxyModel);
    ui.radioTree->setSortingEnabled(true);
    ui.radioTree->sortByColumn(0, Qt::AscendingOrder);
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
    pEvent->accept();
}
