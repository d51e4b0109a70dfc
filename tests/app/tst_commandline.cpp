// Drives the real program: --help and --version answer without a display, a
// bad option ends with 2, and playlist files on the command line are added to
// the station list, by this copy or handed to the one that runs.
#include <csignal>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void filesGoToTheRunningCopy();
    void endsAsQuitOnSignal_data();
    void endsAsQuitOnSignal();

private:
    // With pDisplay false the child gets neither a display nor a platform plugin choice. The
    // returned process belongs to the processes list, so the caller must not delete it.
    QProcess *start(const QStringList &pArguments, bool pDisplay = true);
    QString writePlaylist(const QString &pName, const QString &pTitle, int pPort);
    bool waitForList(const QString &pText);

    std::unique_ptr<QTemporaryDir> dir;
    QString binary;
    QList<QProcess *> processes;
};

void TestCommandLine::init()
{
    // Its own copy of the program: its data files and its instance key are private.
    dir = std::make_unique<QTemporaryDir>();
    binary = dir->filePath("wavoria");
    QVERIFY(QFile::copy(testsupport::playerProgram(), binary));
}

void TestCommandLine::cleanup()
{
    // A failed check leaves the test function early, so the processes are ended here, where QtTest
    // comes by after a failure too. Waiting before the delete lets each one be gone before its
    // folder is replaced.
    for (QProcess *process : qAsConst(processes)) {
        process->kill();
        process->waitForFinished();
        delete process;
    }
    processes.clear();
}

QProcess *TestCommandLine::start(const QStringList &pArguments, bool pDisplay)
{
    auto *process = new QProcess;
    processes << process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The platform set above has to go as well: with offscreen in place, a program that needed a
    // display to answer would still start, and the test would prove nothing.
    if (!pDisplay) {
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
    }
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(dir->path());
    process->start(binary, pArguments);
    return process;
}

QString TestCommandLine::writePlaylist(const QString &pName, const QString &pTitle, int pPort)
{
    const QString path = dir->filePath(pName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The port fills %1 and the title then fills %2, so 8001 and "Started With" make File1 end in
    // :8001/stream and Title1 read Started With.
    file.write(QStringLiteral("[playlist]\nNumberOfEntries=1\nFile1=http://127.0.0.1:%1/stream\n"
                              "Title1=%2\nLength1=-1\nVersion=2\n")
                   .arg(pPort)
                   .arg(pTitle)
                   .toUtf8());
    return path;
}

bool TestCommandLine::waitForList(const QString &pText)
{
    return testsupport::pumpUntil(
        [&] {
            // Opened afresh on each poll, because the player may write the file between two looks.
            // A file that is not there yet counts as not found, and polling goes on for up to 20
            // seconds.
            QFile list(dir->filePath("radiolist.txt"));
            return list.open(QIODevice::ReadOnly) &&
                   QString::fromUtf8(list.readAll()).contains(pText);
        },
        20000);
}

void TestCommandLine::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    // The expected text is a part of the output, not the whole; this flag says which stream it
    // must appear on.
    QTest::addColumn<bool>("onStandardOutput");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Wavoria 2.0.1\n" << true;
    QTest::newRow("short version") << QStringList{"-v"} << 0 << "Wavoria 2.0.1\n" << true;
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--sleep <length>" << true;
    // The test creates no a.pls, so this row also shows that a missing file does not get in the
    // way of the help.
    QTest::newRow("help after a file") << QStringList{"a.pls", "-h"} << 0 << "--version" << true;
    QTest::newRow("unknown option") << QStringList{"--shuffle"} << 2 << "shuffle" << false;
    QTest::newRow("bad sleep length") << QStringList{"--sleep", "soon"} << 2 << "20m" << false;
}

void TestCommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QFETCH(bool, onStandardOutput);
    QProcess *process = start(arguments, false);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), exitCode);
    const QString out = QString::fromLocal8Bit(process->readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process->readAllStandardError());
    QVERIFY2((onStandardOutput ? out : err).contains(expected), qPrintable(out + err));
    if (arguments.contains("--help")) {
        for (const char *option : {"--help", "--version", "--sleep", "files"})
            QVERIFY2(out.contains(option), qPrintable(option));
    }
}

void TestCommandLine::filesGoToTheRunningCopy()
{
    // The first copy adds what it is started with.
    const QString first = writePlaylist("first.pls", "Started With", 8001);
    QProcess *running = start({first});
    QVERIFY(waitForList("Started With"));
    QVERIFY(waitForList("http://127.0.0.1:8001/stream"));

    // A later copy hands its files over and ends at once.
    const QString second = writePlaylist("second station.pls", "Handed Over", 8002);
    const QString third = writePlaylist("third.pls", "Also Handed", 8003);
    // One file goes as a path with a blank in its name and the other as a file URL, so both forms
    // have to survive the handover.
    QProcess *later = start({second, QUrl::fromLocalFile(third).toString()});
    QVERIFY(later->waitForFinished(20000));
    QCOMPARE(later->exitCode(), 0);
    // The later copy may end before the running one has saved, so the list is polled rather than
    // read once.
    QVERIFY(waitForList("Handed Over"));
    QVERIFY(waitForList("Also Handed"));
    QCOMPARE(running->state(), QProcess::Running);
}

void TestCommandLine::endsAsQuitOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM (a logout, systemd)") << int(SIGTERM);
    QTest::newRow("SIGINT (Ctrl+C in a terminal)") << int(SIGINT);
    QTest::newRow("SIGHUP (its terminal closed)") << int(SIGHUP);
}

// Asked to end, the player ends as its Quit button ends it: a normal exit
// with 0 that writes its settings, not a death by the signal.
void TestCommandLine::endsAsQuitOnSignal()
{
    QFETCH(int, signal);
    QProcess *running = start({});
    // It takes the signals before it says where its files are.
    QByteArray trace;
    QVERIFY(testsupport::pumpUntil(
        [&] {
            // Output is gathered across polls because the marker may arrive in pieces; a single
            // read could miss it.
            trace += running->readAllStandardError();
            return trace.contains("AppPath=");
        },
        20000));
    QVERIFY(::kill(pid_t(running->processId()), signal) == 0);
    QVERIFY(running->waitForFinished(20000));
    // QProcess reports a process that dies by a signal as CrashExit, so this check tells a handled
    // signal from an unhandled one.
    QCOMPARE(running->exitStatus(), QProcess::NormalExit);
    QCOMPARE(running->exitCode(), 0);
    // What was written between the last poll and the exit is still to be read. For SIGTERM, number
    // 15, the trace has to include "Ending on signal 15".
    trace += running->readAllStandardError();
    QVERIFY2(trace.contains(QStringLiteral("Ending on signal %1").arg(signal).toUtf8()),
             trace.right(2000).constData());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
