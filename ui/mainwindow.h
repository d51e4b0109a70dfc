// The player's one main window: the hub that wires the station tree, the
// engine, the history and the desktop together.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include "history/historylog.h"
#include "ui/networkrate.h"
#include "ui_mainwindow.h"

class QAction;
class QMenu;
class QPushButton;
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

    // Status panel.
    void initBitRate();
    void setBitrateDisplay(const QString &pText);
    void setAudioQuaDisplay(const QString &pText);
    // Feeds the download position of the playing stream, on every status tick.
    void sampleNetworkRate(qint64 pDownloadPosition);

    // Tray icon: 0 idle, 1 playing, 2 connection lost; other values change nothing.
    void setIcon(int pState);
    void setShadow(QPushButton *pButton);

    void StopPlayback();
    void cleanRadioInfo();

signals:
    void HistoryChanged(const QString &pText);
    // Connected to the progress dialog while a station connects.
    void ConnectionProgressUpdate(int pProgress);
    void ConnectionEstablished();
    void ConnectionFailed();

public slots:
    void activateMainWin(const QString &pMsg);
    void exitPlayer();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

    // Information commands.
    void showAbout();
    void showSettings();
    void showRecPath();
    void showHelp();

    // Buttons and actions of the layout, connected by name.
    void on_pbQuit_clicked();
    void on_pbLogo_clicked();
    void on_pbPlay_clicked();
    void on_pbRecord_clicked();
    void on_specButton_clicked();
    void on_slVolume_valueChanged(int value);
    void on_pbMute_clicked();
    void on_muteAction_triggered();
    void on_bnShowHistory_clicked();
    void on_renameRowAction_triggered();
    void on_radioTree_clicked(const QModelIndex &index);
    void on_radioTree_activated(const QModelIndex &index);

    // Reached by window shortcuts.
    void showHistory();
    void removeRow();
    void insertStation();
    void insertSubfolder();

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void closeEvent(QCloseEvent *pEvent) override;

private:
    void readConfiguration();
    void readSettings();
    void writeSettings();
    void setupRadioTree();
    void Cleanup();
    void createActions();
    void createTrayIcon();
    void createShortcuts();

    Ui_MainWindow ui;
    TreeModel *model = nullptr;                  // owned, deleted in the destructor
    QSortFilterProxyModel *proxyModel = nullptr; // child of this
    HistoryLog history;

    QAction *quitAction = nullptr;       // child of this
    QAction *aboutAction = nullptr;      // child of this
    QMenu *trayIconMenu = nullptr;       // child of this
    QSystemTrayIcon *trayIcon = nullptr; // child of this

    QPoint dragPosition; // cursor minus the frame's top-left corner at the last left press
    NetworkRateMeter networkRate;
    QElapsedTimer rateClock; // monotonic time base for the rate samples

    QString recPath;
    QString RadioUID;
    QString pingURL;
};
