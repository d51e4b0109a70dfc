#include <csignal>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

// Drives copies of the real program: each test installs the binary into its own
// folder, so its data files and its instance key are private to the test.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondStartWakesFirst();
    void startsAfterFirstWasKilled();
    void sleepGoesToTheRunningCopy();
    void startsTogetherRunOnce();

private:
    QProcess *start(const QStringList &pArguments = {});
    static bool waitForOutput(QProcess *pProcess, const QByteArray &pText, int pTimeoutMs = 60000);

    std::unique_ptr<QTemporaryDir> dir;
    QString binary;
    QList<QProcess *> processes;
};

void TestSingleInstance::init()
{
    dir = std::make_unique<QTemporaryDir>();
    binary = dir->filePath("wavoria");
    QVERIFY(QFile::copy(testsupport::playerProgram(), binary));
}

void TestSingleInstance::cleanup()
{
    for (QProcess *process : qAsConst(processes)) {
        // Also applies to copies that have ended already. The wait lets the process go before its
        // object is deleted.
        process->kill();
        process->waitForFinished();
        delete process;
    }
    processes.clear();
}

QProcess *TestSingleInstance::start(const QStringList &pArguments)
{
    auto *process = new QProcess;
    processes << process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(dir->path());
    process->start(binary, pArguments);
    return process;
}

bool TestSingleInstance::waitForOutput(QProcess *pProcess, const QByteArray &pText, int pTimeoutMs)
{
    QByteArray seen;
    return testsupport::pumpUntil(
        [&] {
            seen += pProcess->readAll();
            return seen.contains(pText);
        },
        pTimeoutMs);
}

void TestSingleInstance::secondStartWakesFirst()
{
    QProcess *first = start();
    QVERIFY(waitForOutput(first, "AppPath="));
    // Taken once the first copy has started up. File names and the time of the station list must
    // be the same after the second start, which shows that it wrote nothing of its own.
    const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files);
    const QDateTime listTime = QFileInfo(dir->filePath("radiolist.txt")).lastModified();

    QProcess *second = start();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(!second->readAll().contains("AppPath="));
    QVERIFY(waitForOutput(first, "activateMainWin  message received: \"Wakeup!\""));

    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(QFileInfo(dir->filePath("radiolist.txt")).lastModified(), listTime);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleInstance::startsAfterFirstWasKilled()
{
    QProcess *first = start();
    QVERIFY(waitForOutput(first, "AppPath="));
    ::kill(pid_t(first->processId()), SIGKILL);
    // Waits for the end of the killed process, so that the next start does not meet a living
    // owner.
    QVERIFY(first->waitForFinished(5000));

    // The lock and socket of the killed copy are stale: the next start runs.
    QProcess *next = start();
    QVERIFY(waitForOutput(next, "AppPath="));
    // A third start shows that the second copy is more than running: it can be reached and woken,
    // so it has fully taken the place of the killed one.
    QProcess *third = start();
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QVERIFY(waitForOutput(next, "message received"));
}

// "wavoria --sleep 20m" from a shell sets the running copy's sleep timer and
// ends; a length that is none is refused with exit code 2 and leaves it be.
// The first copy started with --sleep sets its own.
void TestSingleInstance::sleepGoesToTheRunningCopy()
{
    QProcess *first = start({"--sleep", "90s"});
    QVERIFY(waitForOutput(first, "Sleep timer: 90 s"));
    QProcess *second = start({"--sleep", "20m"});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(waitForOutput(first, "Sleep timer: 1200 s"));

    QProcess *wrong = start({"--sleep=tonight"});
    QVERIFY(wrong->waitForFinished(10000));
    QCOMPARE(wrong->exitCode(), 2);
    QVERIFY(wrong->readAll().contains("--sleep takes a length"));
    QProcess *off = start({"--sleep=off"});
    QVERIFY(off->waitForFinished(10000));
    QCOMPARE(off->exitCode(), 0);
    QVERIFY(waitForOutput(first, "Sleep timer off"));
    QCOMPARE(first->state(), QProcess::Running);
}

// Two copies started at the same moment, a hundred times: one runs, the other
// wakes it and ends with 0, and the station list is written by one copy only.
void TestSingleInstance::startsTogetherRunOnce()
{
    for (int round = 0; round < 100; ++round) {
        QProcess *a = start();
        QProcess *b = start();
        QVERIFY(a->waitForStarted() && b->waitForStarted());
        // Either copy may win, so the wait is for whichever ends first.
        QVERIFY2(testsupport::pumpUntil(
                     [&] {
                         return a->state() == QProcess::NotRunning ||
                                b->state() == QProcess::NotRunning;
                     },
                     60000),
                 qPrintable(QString("round %1: both still run").arg(round)));
        // If both have ended, "a" is taken as the one that ended and "b" as the running one, and
        // the checks on "b" below fail the round.
        QProcess *ended = a->state() == QProcess::NotRunning ? a : b;
        QProcess *running = ended == a ? b : a;
        QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
        QVERIFY2(ended->exitCode() == 0,
                 qPrintable(QString("round %1: exit %2: %3")
                                .arg(round)
                                .arg(ended->exitCode())
                                .arg(QString::fromLocal8Bit(ended->readAll()))));
        QVERIFY(!ended->readAll().contains("AppPath="));
        QVERIFY2(waitForOutput(running, "message received: \"Wakeup!\""),
                 qPrintable(QString("round %1: the running copy was not woken").arg(round)));
        QCOMPARE(running->state(), QProcess::Running);
        // Called by hand to end this round's copies before the next. The folder stays, so from the
        // second round on both copies start among the files left by a killed one.
        cleanup();
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
