/*
 * Runs a Python script as a child process and turns the lines it prints into JSON events. start
 * blocks until the script has named the port it listens on, and url is of use only after that.
 * Later output is taken in when a caller asks for events, so the list grows from call to call.
 */
#include "tests/online/fakedirectory.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QStandardPaths>

#include "tests/support/testpaths.h"

FakeDirectory::~FakeDirectory()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool FakeDirectory::start(const QStringList &pArguments)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return false;
    // Errors of the script go straight to the test's own error output, which keeps standard output
    // for the events.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(
        python,
        QStringList{testsupport::sourcePath(QStringLiteral("tests/online/fakedirectory.py")),
                    QStringLiteral("--data"),
                    testsupport::sourcePath(QStringLiteral("tests/data/directory"))} +
            pArguments);
    // The ten seconds cover all the waits together. Several may be needed, as one read can end
    // inside a line; the loop also ends when the script exits.
    QDeadlineTimer deadline(10000);
    while (listenPort == 0 && !deadline.hasExpired() &&
           process.waitForReadyRead(int(deadline.remainingTime()))) {
        readOutput();
    }
    return listenPort != 0;
}

QUrl FakeDirectory::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(listenPort));
}

void FakeDirectory::readOutput()
{
    pending += process.readAllStandardOutput();
    int end;
    // Only complete lines are parsed. The start of a line stays in pending until the rest arrives.
    while ((end = pending.indexOf('\n')) >= 0) {
        const QJsonObject event = QJsonDocument::fromJson(pending.left(end)).object();
        pending.remove(0, end + 1);
        if (event.value("event").toString() == QLatin1String("listening"))
            listenPort = quint16(event.value("port").toInt());
        reported.append(event);
    }
}

// The reference is to the growing list itself, so don't call this again while looping over the
// result.
const QList<QJsonObject> &FakeDirectory::events()
{
    readOutput();
    return reported;
}

QList<QJsonObject> FakeDirectory::reportsOf(const QString &pEvent, const QString &pPath)
{
    QList<QJsonObject> found;
    for (const QJsonObject &event : events()) {
        if (event.value("event").toString() == pEvent && event.value("path").toString() == pPath)
            found.append(event);
    }
    return found;
}
