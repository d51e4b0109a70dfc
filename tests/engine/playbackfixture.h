// A main window over a station list of the test's own, in a temporary
// application folder, and what the playback tests need to see of it.
#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

class ConnectionProgress;
class MainWindow;

namespace playbacktest {

// Once per test program: resources, settings in test mode, no quit on close,
// traces kept quiet (printed when a test fails).
void initTestProgram();
void printTracesIfFailed();
QStringList traces();

class PlaybackFixture
{
public:
    ~PlaybackFixture();

    // Writes radiolist.txt (folder and station lines of the station list file) and
    // wavoria.cfg (by default with the online services off: tests stay on loopback),
    // then builds and shows the window as main() does.
    bool create(const QByteArray &pStationList,
                const QByteArray &pConfig = QByteArrayLiteral("servicehost=\n"));
    void destroy();

    MainWindow *window() const { return window_.get(); }
    QString appPath() const;

    // Makes the station's row current in the tree and queues a press of Play:
    // the press runs the modal dialog, so it must not run inside the test's call.
    void queuePlayButton(const QString &pStation);
    // Makes the row current and queues the Return key on the tree (activation).
    void queueActivation(const QString &pStation);
    QModelIndex viewIndex(const QString &pStation) const;

    // history.txt as "S:<station>" and "T:<track>" items; "?:<line>" for a line
    // that has neither exact format.
    QStringList historyEntries() const;
    QString labelText(const char *pName) const;
    QString playButtonText() const;
    QString trayToolTip() const;
    int trayState() const; // 0 idle, 1 playing, 2 connection lost, -1 other

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> window_;
    // Receives the worker's failure signal before the window does.
    std::unique_ptr<QObject> failureProbe_;
};

// Watches the connection progress dialog from a timer, which keeps running
// inside the dialog's modal loop; also runs a check of the test on every tick.
// A dialog left open for 20 s is rejected, so that a test fails instead of
// hanging in the modal loop.
class DialogWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DialogWatcher(MainWindow *pWindow);
    ~DialogWatcher() override;

    // Samples the watcher in use, if any.
    static void sampleActive();

    QStringList urls;     // the dialog's address line, each change once
    int dialogsShown = 0; // dialog instances seen
    bool gaveUp = false;  // a dialog stayed open too long and was rejected
    std::function<void()> onTick;
    bool dialogOpen() const;

private:
    void tick();

    MainWindow *window_;
    QPointer<ConnectionProgress> current_;
    QElapsedTimer shownFor_;
    QTimer timer_;
};

} // namespace playbacktest
