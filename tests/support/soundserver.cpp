#include "tests/support/soundserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <signal.h>

namespace testsupport {

namespace {

QString pidFile()
{
    return qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid");
}

qint64 serverPid()
{
    QFile file(pidFile());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

// Gone, or a zombie nobody has reaped yet.
bool processGone(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    return status.readAll().contains("State:\tZ");
}

QByteArray pactl(const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    if (qEnvironmentVariableIsEmpty("WAVORIA_TEST_PULSE_CONFIG"))
        return QStringLiteral(
            "run under scripts/test-env.sh (WAVORIA_TEST_PULSE_CONFIG is not set)");
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        return QStringLiteral("pulseaudio is not installed");
    if (serverPid() <= 0)
        return QStringLiteral("no pid file in PULSE_RUNTIME_PATH");
    return QString();
}

bool SoundServer::kill()
{
    const qint64 pid = serverPid();
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
        return false;
    QDeadlineTimer deadline(5000);
    while (!processGone(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    // An unreaped zombie still counts as running for the next server's check.
    return QFile::remove(pidFile());
}

bool SoundServer::start()
{
    const QString config = qEnvironmentVariable("WAVORIA_TEST_PULSE_CONFIG");
    const QString log = QFileInfo(config).dir().filePath(QStringLiteral("restart.log"));
    const int code = QProcess::execute(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("-F"), config, QStringLiteral("--daemonize=yes"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=yes"),
         QStringLiteral("--log-target=file:") + log});
    if (code != 0)
        return false;
    QDeadlineTimer deadline(5000);
    for (;;) {
        int exitCode = -1;
        pactl({QStringLiteral("info")}, &exitCode);
        if (exitCode == 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool SoundServer::pause()
{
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
    if (lines.size() != 1 || lines.first().isEmpty())
        return QByteArray();
    return lines.first().split('\t').first();
}

QByteArray SoundServer::sinkInputDetails()
{
    return pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
}

} // namespace testsupport
