// The player's one main window: the hub that wires the station tree, the
// engine, the history and the desktop together.
#pragma once

#include <QMainWindow>
#include <QString>

#include "history/historylog.h"
#include "ui_mainwindow.h"

class QSortFilterProxyModel;
class TreeModel;

// Main thread only.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(MainWindow)
public:
    explicit MainWindow(QWidget *pParent = nullptr);
    ~MainWindow() override;

    // Engine start-up, called once by main() before the window is shown.
    void INITDIALOG();
    void AddToHistory(const QString &pText, bool pNewStation);
    // Every close of the window: the window settings are written.
    void on_MainWindow_close();

    TreeModel *stationModel() const { return model; }

signals:
    void HistoryChanged(const QString &pText);

public slots:
    void activateMainWin(const QString &pMsg);
    void exitPlayer();
    void on_pbQuit_clicked();

protected:
    void closeEvent(QCloseEvent *pEvent) override;

private:
    void readConfiguration();
    void readSettings();
    void writeSettings();
    void setupRadioTree();
    void Cleanup();

    Ui_MainWindow ui;
    TreeModel *model = nullptr;                  // owned, deleted in the destructor
    QSortFilterProxyModel *proxyModel = nullptr; // child of this
    HistoryLog history;

    QString recPath;
    QString RadioUID;
    QString pingURL;
};
