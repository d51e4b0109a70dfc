// The player's one main window: the hub that wires the station tree, the
// playback controller, the history and the desktop together.
#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QModelIndex>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QVector>

#include "engine/playbackcontroller.h"
#include "engine/schedule.h"
#include "history/historylog.h"
#include "history/songsearch.h"
#include "recording/recordingencoder.h"
#include "stations/radiocl.h"
#include "stations/stationextras.h"
#include "ui/errorreporter.h"
#include "ui/networkrate.h"
#include "ui/traypresenter.h"
#include "ui_mainwindow.h"
#include "widgets/backgrounddrag.h"
#include "widgets/windowchrome.h"

class ConnectionProgress;
class AlarmRunner;
class EngineStarter;
class LogoFetch;
class FindStationsDialog;
class DesktopControlsPresenter;
class QAction;
class QMenu;
class QMovie;
class QPushButton;
class QTimer;
class RecordingController;
class RecordingEncoder;
class ShowHistory;
class Scheduler;
class SleepInhibitor;
class SleepTimer;
class SleepWatcher;
class TimedRecording;
struct ScheduleEntry;
struct ScheduleLine;
class SlowClickRename;
class SpectrumPresenter;
class StationDirectory;
class StationTreeEditor;
class TreeSortFilterProxyModel;
class TreeModel;
class UsagePing;
class VersionCheck;
class VolumeController;
class OutputChoice;
class EvenLoudness;
struct FoundStation;
struct PlayerConfig;

// Main thread only. Its playback slots forward to the PlaybackController, and
// what the window shows follows the controller's signals.
class MainWindow : public BackgroundDragged<QMainWindow>
{
    Q_OBJECT
    Q_DISABLE_COPY(MainWindow)
public:
    // The engine and the encoder are the audio library's (libraryengine.h),
    // or a test's.
    MainWindow(std::unique_ptr<PlaybackEngine> pEngine, std::unique_ptr<RecordingEncoder> pEncoder,
               QWidget *pParent = nullptr);
    ~MainWindow() override;

    // Engine start-up, called once by main() before the window is shown.
    void INITDIALOG();
    void AddToHistory(const QString &pText, bool pNewStation);
    // Every close of the window: the window settings are written.
    void on_MainWindow_close();

    TreeModel *stationModel() const { return model; }
    // Playback and the volume, for the desktop controls, the spectrum and the
    // recording.
    PlaybackController *playback() const { return playbackControl.get(); }
    VolumeController *volume() const { return volumeControl.get(); }

    // Status panel.
    void initBitRate();
    void setBitrateDisplay(const QString &pText);
    void setAudioQuaDisplay(const QString &pText);
    // Feeds the download position of the playing stream, on every status tick.
    void sampleNetworkRate(qint64 pDownloadPosition);

    // The sleep timer: playback stops pLengthMs from now (0: off).
    void setSleepTimer(qint64 pLengthMs);
    // Playlist files given on the command line: added to the top of the
    // station tree as a drop of them would add them; the window shows.
    void openPlaylists(const QList<QUrl> &pFiles);

    // Tray icon: 0 idle, 1 playing, 2 connection lost; other values change nothing.
    void setIcon(int pState);
    void setShadow(QPushButton *pButton);

    // Error reporting: the one way an error reaches the user.
    bool InitBassErrorMap();
    void MsgBox(const QString &pText, const QString &pTitle, bool pModal, int pX, int pY,
                bool pWithParent);
    void Error(const char *pMessage, int pCode, bool pModal);
    void ErrorMsgBox(const char *pText, unsigned pCode, bool pFlag1, bool pFlag2);

    // Playback control.
    void playTreeItem(const QModelIndex &pIndex);
    void StartPlayback();
    void StopPlayback();
    void cleanRadioInfo();
    RadioCL *playingRadio() const { return playbackControl->station(); }
    bool playing() const { return playbackControl->isPlaying(); }

signals:
    void HistoryChanged(const QString &pText);
    // Connected to the progress dialog while a station connects.
    void ConnectionProgressUpdate(int pProgress);
    void ConnectionEstablished();
    void ConnectionFailed(const QString &pReason);
    // A line went into songs.txt.
    void songKept();

public slots:
    void on_PlaybackStarts();
    void on_SyncLost();
    void on_UpdTrackInfo(QString pTrackInfo);
    void on_UpdRadioInfo(QString pRadioTitle, QString pRadioWeb, QString pGenre, QString pBPS);
    void on_ClickRecord();
    void onRecordingStarts();
    void onRecordingStops();
    void setRecButtonIcon(int pFrame);
    void updateTimeout();
    void updateBufferStatus();
    void pingRadio();
    void specTimeout();
    void CheckNewVersion();
    void setLogoButtonIcon(int pFrame);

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
    void showFindStations();
    void removeRow();
    void insertStation();
    void insertSubfolder();

    // Station tree.
    void editRadio();
    void AddStation(QModelIndex pParent, RadioCL *pRadio);
    void updateActions();
    void filterRegExpChanged();
    void contextMenuRequest(const QPoint &pPos);
    void radioTreeSelectionChanges(const QModelIndex &pCurrent, const QModelIndex &pPrevious);
    void radioDoubleClicked(const QModelIndex &pIndex);

protected:
    void closeEvent(QCloseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override; // defined with the pausing of live radio

private:
    void readConfiguration();
    void readSettings();
    void writeSettings();
    void setupRadioTree(); // defined with the station tree code
    // Finding stations: the directory, the menu entry, and what the dialog asks for.
    void setupFinder(const PlayerConfig &pConfig);
    void addFinderEntry(QMenu *pMenu);
    void playFoundStation(const FoundStation &pStation);
    void addFoundStations(const QVector<FoundStation> &pStations);
    void Cleanup();
    void createActions();
    // The songs' entries (defined with them).
    void setSearchPages(const QStringList &pConfigured);
    void createSongActions();
    void updateSongActions();
    void copyTitle();
    void keepSong();
    void openSearchPage(const QUrl &pUrl);
    void addKeptSongsView(ShowHistory *pViewer);
    // The stations' logos (defined with them).
    void setupLogos();
    QIcon logoIcon(const QString &pKey) const;
    QIcon stationLogo() const;
    void fetchLogo(const RadioCL &pStation, const QUrl &pImage, const QUrl &pPage);
    void showStationLogo();
    void createTrayIcon();
    void setupSleepTimer(); // defined with the sleep timer
    void setupSchedule();   // defined with the schedule
    void loadSchedule();
    QString saveSchedule(const QVector<ScheduleLine> &pLines);
    void showScheduleDialog();
    void startAlarm(const ScheduleEntry &pEntry);
    void startTimedRecording(const ScheduleEntry &pEntry, qint64 pLengthMs);
    void showScheduleNext();
    QMenu *createSleepMenu();
    QMenu *createOutputMenu(); // defined with the sound output
    void setupTimeShift();     // defined with the pausing of live radio
    void togglePause();
    // Defined with the import and export of station lists.
    void addExchangeEntries(QMenu *pMenu, const QModelIndex &pAt);
    void exportStations(const QPersistentModelIndex &pFolder);
    void importStations(const QPersistentModelIndex &pFolder);
    void previewImport(const QString &pPath, const QPersistentModelIndex &pFolder);
    QAction *createLoudnessAction();
    void setupOutput();
    void showSleepDialog();
    void createShortcuts();
    void initOggQualityMap();
    void initAudioEngine();
    void audioEngineStarted();
    void connectPlayback();
    void connectVolume();
    void connectDesktopControls(); // defined with the desktop media controls
    void connectRecording();

    // Reactions to the playback controller.
    void showPlaybackState(PlaybackController::State pState);
    void showStopped();
    void showOutputLost();
    void showProgressDialog(const QString &pTitle, const QString &pUrl);
    void progressDialogFinished(int pResult);

    void setupUsagePing();
    void showNewVersionAvailable();
    void initSpectrum();
    void clearSpec();
    void StopRecording();
    RadioCL *getSelectedRadio() const;

    Ui_MainWindow ui;
    TreeModel *model = nullptr;                     // owned, deleted in the destructor
    TreeSortFilterProxyModel *proxyModel = nullptr; // child of this
    std::unique_ptr<StationTreeEditor> treeEditor;
    StationExtras stationExtras;             // what stationextras.txt keeps about each station
    LogoFetch *logoFetch = nullptr;          // child of this
    mutable QHash<QString, QIcon> logoIcons; // by station key: its logo, or null for none
    SlowClickRename *clickRename = nullptr;  // child of this
    HistoryLog history;

    // The engine outlives the controllers that drive it.
    std::unique_ptr<PlaybackEngine> engine;
    std::shared_ptr<RecordingEncoder> recordingEncoder; // the window's and the timed recordings'
    std::unique_ptr<PlaybackController> playbackControl;
    std::unique_ptr<VolumeController> volumeControl;
    OutputChoice *outputChoice = nullptr;   // child of this, once the engine is up
    EvenLoudness *evenLoudness = nullptr;   // child of this
    QAction *pauseAction = nullptr;         // child of this: the tray's "Pause"/"Resume"
    QAction *backAction = nullptr;          // child of this: the tray's "Back 30 s"
    QAction *liveAction = nullptr;          // child of this: the tray's "Live"
    int timeShiftMinutes = 30;              // from the configuration
    QString timeShiftPath;                  // from the configuration
    EngineStarter *engineStarter = nullptr; // child of this
    ErrorReporter errors{this};

    QAction *quitAction = nullptr;            // child of this
    QAction *aboutAction = nullptr;           // child of this
    QMenu *trayIconMenu = nullptr;            // child of this
    SleepTimer *sleepTimer = nullptr;         // child of this
    SleepWatcher *sleepWatcher = nullptr;     // child of this
    Scheduler *scheduler = nullptr;           // child of this
    AlarmRunner *alarm = nullptr;             // child of this
    TimedRecording *timedRecording = nullptr; // child of this
    SleepInhibitor *inhibitor = nullptr;      // child of this
    QVector<ScheduleLine> scheduleLines;      // schedule.txt as last read
    bool scheduleReadWhole = true;            // else it is not written over
    QSet<QString> reportedScheduleLines;      // lines that cannot be used, each told once
    QAction *sleepOff = nullptr;              // child of the sleep menu: "Off"
    QAction *scheduleAction = nullptr;        // child of the tray menu: "Schedule"
    QAction *copyTitleAction = nullptr;       // child of this
    QAction *keepSongAction = nullptr;        // child of this
    QMenu *searchSongMenu = nullptr;          // child of this
    QVector<SearchPage> searchPageList;       // from the configuration
    QSystemTrayIcon *trayIcon = nullptr;      // child of this
    TrayPresenter tray{nullptr};              // over trayIcon once it exists

    NetworkRateMeter networkRate;
    QElapsedTimer rateClock; // monotonic time base for the rate samples

    QString recPath;
    bool recOriginal = false;                     // "recformat=original"
    RecordingController *recordControl = nullptr; // child of this
    QMovie *recMovie = nullptr;                   // child of this: the Record button's animation
    bool recordingFlag = false;                   // the animation runs
    QString RadioUID;
    QString pingURL;

    // Online services; serviceBase is empty while they are off.
    QUrl serviceBase;
    VersionCheck *versionCheck = nullptr; // child of this
    UsagePing *usagePing = nullptr;       // child of this
    QMovie *logoMovie = nullptr;          // child of this, made when a new version shows
    ShowHistory *historyViewer = nullptr; // child of this, made on first use and kept

    // Finding stations.
    StationDirectory *stationDirectory = nullptr;     // child of this
    QAction *findAction = nullptr;                    // child of this: "Find stations"
    FindStationsDialog *findStationsDialog = nullptr; // child of this, made on first use and kept

    ConnectionProgress *progressDialog = nullptr; // child of this while a start is shown
    SpectrumPresenter *spectrum = nullptr;        // child of this; its picture is specButton's
    DesktopControlsPresenter *desktopControls = nullptr; // child of this
};
