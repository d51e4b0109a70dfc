// The real program as a screen reader sees it: started with the accessibility
// bridge on, under an AT-SPI bus of the test's own on the private session bus,
// its accessible tree is read by accessibletree.py (python3-pyatspi).
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

namespace {
// Fixed paths: a system that keeps either program elsewhere counts as lacking it, and
// initTestCase() skips the whole test there.
const char *const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";
const char *const kPython = "/usr/bin/python3";
} // namespace

// initTestCase() brings up the launcher, mainWindowReadsAloud() starts the player and then the
// script that inspects it, and cleanupTestCase() stops both long-running processes. The launcher
// must come first, since the other two look for the AT-SPI bus through it.
class TestAccessibleTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowReadsAloud();

private:
    // Declared before the processes, so it is destroyed after them: the folder is removed only
    // once the program running from it is gone.
    QTemporaryDir dir;
    QProcess launcher;
    QProcess player;
};

void TestAccessibleTree::initTestCase()
{
    if (!QFile::exists(kBusLauncher) || !QFile::exists(kPython))
        QSKIP("at-spi2-core or python3 missing");
    // A trial import of just what the script needs. execute() returns a negative number if python3
    // can't start or crashes, so that skips as well as a failed import.
    if (QProcess::execute(kPython, {"-c", "import pyatspi, gi; gi.require_version('Atspi', "
                                          "'2.0'); from gi.repository import Atspi"}) != 0)
        QSKIP("python3-pyatspi or gir1.2-atspi-2.0 missing");
    // The bus launcher owns org.a11y.Bus on the session bus; the program and
    // the script both ask it where the AT-SPI bus is.
    launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher.start(kBusLauncher, {"--launch-immediately"});
    // Started means only that the process runs. The bus name is registered some time later, hence
    // the polling that follows.
    QVERIFY(launcher.waitForStarted());
    QVERIFY(testsupport::pumpUntil(
        [] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered("org.a11y.Bus");
        },
        20000));
}

void TestAccessibleTree::cleanupTestCase()
{
    // The player goes before the launcher whose bus it uses. After a skip or an early failure a
    // process may never have started; its state is then NotRunning and it is passed over.
    for (QProcess *process : {&player, &launcher}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
        }
    }
}

void TestAccessibleTree::mainWindowReadsAloud()
{
    // Its own copy of the program: its data files stay in this folder.
    const QString binary = dir.filePath("wavoria");
    QVERIFY(QFile::copy(testsupport::playerProgram(), binary));
    QFile list(dir.filePath("radiolist.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The three unindented lines, one station and two groups, carry the names the script is given
    // as --item below. Change both together.
    list.write("Top Station\t\thttp://127.0.0.1:9/top\t\n"
               "Jazz Corner\n Night Owl Radio\t\thttp://127.0.0.1:9/night\t\n"
               "Talk Shows\n Morning Talk\t\thttp://127.0.0.1:9/talk\t\n");
    // Closing flushes the buffered text to disk before the program starts and reads it.
    list.close();
    QFile config(dir.filePath("wavoria.cfg"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[General]\nservicehost=\n");
    config.close();

    // Setting a process environment replaces the inherited one entirely, so it begins as a copy:
    // the player still needs the session bus address and the display from it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(dir.path());
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(binary, QStringList());
    QVERIFY(player.waitForStarted());

    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(kPython, QStringList{testsupport::sourcePath("tests/ui/accessibletree.py"),
                                      QString::number(player.processId()),
                                      "--button",
                                      "Play",
                                      "--button",
                                      "Record",
                                      "--button",
                                      "Quit",
                                      "--button",
                                      "Mute",
                                      "--button",
                                      "Spectrum",
                                      "--slider",
                                      "Volume",
                                      "--tree",
                                      "Stations",
                                      "--item",
                                      "Jazz Corner",
                                      "--item",
                                      "Talk Shows",
                                      "--item",
                                      "Top Station"});
    // False on a timeout after two minutes, and also when the script could not be started.
    QVERIFY(script.waitForFinished(120000));
    const QString out = QString::fromUtf8(script.readAll());
    qDebug().noquote() << out;
    // An exit code means something only after a normal exit, so both are checked. The message adds
    // the last 4000 bytes of the player's own output.
    QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0,
             qPrintable(out + QString::fromLocal8Bit(player.readAll().right(4000))));
}

// The test process opens no window itself, so a core application is enough; the player brings its
// own.
QTEST_GUILESS_MAIN(TestAccessibleTree)
#include "tst_accessibletree.moc"
