/*
 * Kills, starts, freezes and continues the test sound server, and asks pactl about its playback
 * streams. The script named by WAVORIA_TEST_SOUND reports the server's process id and starts it,
 * while signals are sent directly from here. The id is asked for again before each signal, so none
 * is kept across a restart.
 */
#include "tests/support/soundserver.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <signal.h>

namespace testsupport {

namespace {

// scripts/test-sound.sh of the test environment, which knows the kind of server.
QByteArray soundScript(const QString &pCommand, int *pExitCode = nullptr)
{
    QProcess p;
    p.start(qEnvironmentVariable("WAVORIA_TEST_SOUND"), {pCommand});
    const bool done = p.waitForFinished(15000);
    if (!done) {
        p.kill();
        p.waitForFinished(1000);
    }
    // -1 stands for a script that did not start, crashed or ran out of time.
    if (pExitCode)
        *pExitCode = done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

qint64 serverPid()
{
    int code = -1;
    const QByteArray pid = soundScript(QStringLiteral("pulse-pid"), &code);
    // Text that is no number also converts to 0. Callers must test for a positive id, since kill()
    // with 0 would signal the test's own process group.
    return code == 0 ? pid.trimmed().toLongLong() : 0;
}

// Gone, or a zombie nobody has reaped yet.
bool processGone(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    // A zombie keeps its /proc entry until its parent reaps it, so waiting for the entry to vanish
    // could use up the whole deadline in kill().
    return status.readAll().contains("State:\tZ");
}

QByteArray pactl(const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps pactl's output untranslated, so tests can search it for fixed words.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        if (exitCode)
            *exitCode = -1;
        return QByteArray();
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

bool signalServer(int sig)
{
    const qint64 pid = serverPid();
    return pid > 0 && ::kill(static_cast<pid_t>(pid), sig) == 0;
}

} // namespace

QString SoundServer::unavailable()
{
    if (qEnvironmentVariableIsEmpty("WAVORIA_TEST_SOUND"))
        return QStringLiteral("run under scripts/test-env.sh (WAVORIA_TEST_SOUND is not set)");
    if (serverPid() <= 0)
        return QStringLiteral("the test sound server names no process");
    return QString();
}

bool SoundServer::kill()
{
    const qint64 pid = serverPid();
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
        return false;
    // SIGKILL takes effect some time after the call returns; waiting here keeps a following
    // start() from meeting the old process.
    QDeadlineTimer deadline(5000);
    while (!processGone(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    // A PulseAudio daemon would take the pid file of an unreaped zombie for a
    // server still running.
    QFile::remove(qEnvironmentVariable("WAVORIA_TEST_SOUND_DIR") +
                  QStringLiteral("/pulse/run/pid"));
    return true;
}

bool SoundServer::start()
{
    int code = -1;
    soundScript(QStringLiteral("start-pulse"), &code);
    return code == 0;
}

bool SoundServer::pause()
{
    // A stopped process keeps its connections open but answers nothing, so clients see a server
    // that hangs, not one that went away.
    return signalServer(SIGSTOP);
}

bool SoundServer::resume()
{
    return signalServer(SIGCONT);
}

QByteArray SoundServer::sinkInput()
{
    const QList<QByteArray> lines =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .trimmed()
            .split('\n');
    // Splitting empty output still gives one empty entry, hence the second test. No stream and
    // several streams both return empty, as neither names a single one.
    if (lines.size() != 1 || lines.first().isEmpty())
        return QByteArray();
    // The columns are separated by tabs with the index first, so a line starting with "12", a tab
    // and "0" gives "12".
    return lines.first().split('\t').first();
}

QByteArray SoundServer::sinkInputDetails()
{
    return pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
}

} // namespace testsupport
