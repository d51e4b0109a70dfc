#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "tests/support/pump.h"
#include "tests/support/sessionbus.h"
#include "tests/support/testpaths.h"
#include "tests/ui/testwindow.h"
#include "ui/mainwindow.h"

// The window's tray messages on a desktop whose panel hosts status-notifier items
// and runs a notification server (fakes of both on a private session bus): they
// become notifications. With "--no-watcher" the panel hosts no such items but an
// old-style tray (trayer): the messages are the tray icon's own balloons, as before.
// Qt decides between the two once per process, hence one mode per run.
static const QString kMarkupTrack =
    QStringLiteral("<b>Artist</b> - <img src='file:///dev/null'> &amp;");

class TestDesktopNotifications : public QObject
{
    Q_OBJECT
public:
    explicit TestDesktopNotifications(bool pStatusNotifierHost)
        : statusNotifierHost(pStatusNotifierHost)
    {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void trayMessagesReachTheDesktop();

private:
    bool heard(const QByteArray &pLine, int pTimeoutMs = 5000);

    const bool statusNotifierHost;
    QProcess desktop;
    QProcess trayHost;
    QByteArray output;
    QTemporaryDir dir;
};

void TestDesktopNotifications::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
    AppPath = dir.path() + '/';
    // A settings store of its own: the first-start hint shows only while it has no
    // installation identifier, which tests running beside this one would write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();

    desktop.start(testsupport::fakeDesktopProgram(),
                  statusNotifierHost ? QStringList() : QStringList{"--no-watcher"});
    QVERIFY(heard("READY"));
    if (!statusNotifierHost) {
        trayHost.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "request",
                                  "--height", "32"});
        QVERIFY2(trayHost.waitForStarted(), "trayer is not installed");
        QVERIFY(testsupport::pumpUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    }
}

void TestDesktopNotifications::cleanupTestCase()
{
    for (QProcess *process : {&desktop, &trayHost}) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(3000);
    }
}

bool TestDesktopNotifications::heard(const QByteArray &pLine, int pTimeoutMs)
{
    return testsupport::pumpUntil(
        [&] {
            output += desktop.readAllStandardOutput();
            return output.contains(pLine + '\n');
        },
        pTimeoutMs);
}

// The texts of the visible balloon's labels, each only if it shows plain text.
static QStringList balloonTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QBalloonTip") && widget->isVisible())
            for (QLabel *label : widget->findChildren<QLabel *>())
                if (label->textFormat() == Qt::PlainText || label->text().isEmpty())
                    texts << label->text();
    return texts;
}

// The first-start hint and track changes, as the window shows them; a track text
// that looks like markup shows its characters (notification bodies are markup).
void TestDesktopNotifications::trayMessagesReachTheDesktop()
{
    TestWindow window;
    window.on_UpdTrackInfo("Artist - Song");

    if (statusNotifierHost) {
        QVERIFY2(heard("NOTIFY Wavoria|Wavoria|Click this icon to start listening!|10000"),
                 output.constData());
        QVERIFY2(heard("NOTIFY Wavoria||Next track: Artist - Song|10000"), output.constData());
        window.on_UpdTrackInfo(kMarkupTrack);
        QVERIFY2(heard("NOTIFY Wavoria||Next track: &lt;b&gt;Artist&lt;/b&gt; - "
                       "&lt;img src='file:///dev/null'&gt; &amp;amp;|10000"),
                 output.constData());
        QVERIFY2(output.contains("ITEM "), output.constData());
        QVERIFY(balloonTexts().isEmpty());
    } else {
        QVERIFY(testsupport::pumpUntil(
            [] { return balloonTexts().contains("Next track: Artist - Song"); }));
        window.on_UpdTrackInfo(kMarkupTrack);
        QVERIFY(testsupport::pumpUntil(
            [] { return balloonTexts().contains("Next track: " + kMarkupTrack); }));
        QTest::qWait(200);
        output += desktop.readAllStandardOutput();
        QVERIFY2(!output.contains("NOTIFY"), output.constData());
    }
}

// The bus must be there before the application object first looks for one.
int main(int argc, char **argv)
{
    testsupport::SessionBus bus;
    if (!bus.start()) {
        qWarning("dbus-daemon did not start");
        return 1;
    }
    bus.exportAddress();
    QApplication app(argc, argv);
    QApplication::setApplicationName(identity::kApplicationName);
    QStringList args = app.arguments();
    TestDesktopNotifications test(args.removeAll("--no-watcher") == 0);
    return QTest::qExec(&test, args);
}

#include "tst_desktopnotifications.moc"
