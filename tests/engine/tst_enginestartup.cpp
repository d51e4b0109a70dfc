// The real program started without a usable sound server: it waits 20 s for
// one, then shows the start-up error box, and exits with code 86 once it is
// closed.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

class TestEngineStartup : public QObject
{
    Q_OBJECT
private slots:
    void noSoundOutputEndsWith86();
};

namespace {

QByteArray xdotool(const QStringList &pArguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), pArguments);
    tool.waitForFinished(5000);
    return tool.readAllStandardOutput().trimmed();
}

} // namespace

void TestEngineStartup::noSoundOutputEndsWith86()
{
    WAVORIA_SKIP_UNLESS_INSTALLED({"xdotool"});
    QTemporaryDir dir;
    const QString binary = dir.filePath(QStringLiteral("wavoria"));
    QVERIFY(QFile::copy(testsupport::playerProgram(), binary));

    QProcess player;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), "unix:" + dir.filePath(QStringLiteral("no-socket")));
    env.insert(QStringLiteral("TMPDIR"), dir.path()); // a single-instance name of its own
    player.setProcessEnvironment(env);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.setWorkingDirectory(dir.path());
    QElapsedTimer waited;
    waited.start();
    player.start(binary, QStringList());
    QVERIFY(player.waitForStarted(5000));

    QByteArray box;
    QVERIFY(testsupport::pumpUntil(
        [&] {
            box = xdotool({"search", "--name", "^Wavoria - Error$"}).split('\n').value(0);
            return !box.isEmpty() || player.state() == QProcess::NotRunning;
        },
        40000));
    QVERIFY2(!box.isEmpty(), player.readAll().constData());
    QVERIFY2(waited.elapsed() >= 19000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(player.state(), QProcess::Running); // the box waits for the user

    // A slow start (a sanitizer build) may not take the first key yet.
    for (int attempt = 0; attempt < 10 && player.state() == QProcess::Running; ++attempt) {
        xdotool({"windowfocus", "--sync", box, "key", "Return"});
        player.waitForFinished(2000);
    }
    QCOMPARE(player.state(), QProcess::NotRunning);
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 86);
}

QTEST_GUILESS_MAIN(TestEngineStartup)
#include "tst_enginestartup.moc"
