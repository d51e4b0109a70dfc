// A main window over a station list of the test's own, in a temporary
// application folder, and what the playback tests need to see of it.
#pragma once

#include <functional>
#include <memory>

#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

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
    // and any other files of the application folder (name, contents), then
    // builds and shows the window as main() does.
    bool create(const QByteArray &pStationList,
                const QByteArray &pConfig = QByteArrayLiteral("servicehost=\n"),
                const QMap<QString, QByteArray> &pFiles = {});
    void destroy();

    // Written to the (cleared) settings store at each create().
    QVariantMap settings;

    MainWindow *window() const { return window_.get(); }
    QString appPath() const;

    // Makes the station's row current in the tree and clicks Play.
    void pressPlay(const QString &pStation);
    // Makes the row current and presses Return on the tree (activation).
    void activate(const QString &pStation);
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
};

// Follows the connection progress dialog: the starts that showed it and every
// address it showed, from the playback controller's signals; also runs a
// check of the test every 10 ms.
class DialogWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DialogWatcher(MainWindow *pWindow);

    QStringList urls;     // the dialog's address line, each change once
    int dialogsShown = 0; // starts that opened the dialog
    std::function<void()> onTick;
    bool dialogOpen() const;

private:
    void sample();

    MainWindow *window_;
    QTimer timer_;
};

} // namespace playbacktest
