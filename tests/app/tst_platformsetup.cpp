/*
 * Starts the built player on a real X server and reads from /proc which libraries it has mapped,
 * to see whether OpenGL pieces get loaded. Each row runs a fresh copy in its own temporary folder,
 * waits for its first trace line and uses a second start to learn that the event loop is running.
 * The mapped files are read only after that.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

// The real program on the test's X server: which OpenGL pieces it maps once its
// window is up.
class TestPlatformSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openGlStaysOut_data();
    void openGlStaysOut();

private:
    // The process is added to the list, which keeps ownership: cleanup() kills and deletes it,
    // callers do not.
    QProcess *start(const QProcessEnvironment &pEnv);
    bool waitForOutput(QProcess *pProcess, const QByteArray &pText);
    static QByteArray mappedFiles(QProcess *pProcess);

    std::unique_ptr<QTemporaryDir> dir;
    QList<QProcess *> processes;
    // Output read so far in this row. Reading takes text out of the process, so a line that came
    // in together with an earlier one is found here by the next wait.
    QByteArray seen;
};

void TestPlatformSetup::init()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run inside scripts/test-env.sh)");
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::copy(testsupport::playerProgram(), dir->filePath("wavoria")));
    seen.clear();
}

void TestPlatformSetup::cleanup()
{
    for (QProcess *process : qAsConst(processes)) {
        process->kill();
        process->waitForFinished();
        delete process;
    }
    processes.clear();
}

QProcess *TestPlatformSetup::start(const QProcessEnvironment &pEnv)
{
    auto *process = new QProcess;
    processes << process;
    process->setProcessEnvironment(pEnv);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(dir->path());
    process->start(dir->filePath("wavoria"), QStringList());
    return process;
}

bool TestPlatformSetup::waitForOutput(QProcess *pProcess, const QByteArray &pText)
{
    return testsupport::pumpUntil(
        [&] {
            seen += pProcess->readAll();
            return seen.contains(pText);
        },
        15000);
}

QByteArray TestPlatformSetup::mappedFiles(QProcess *pProcess)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pProcess->processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

void TestPlatformSetup::openGlStaysOut_data()
{
    QTest::addColumn<QByteArray>("userChoice"); // empty: not set
    QTest::addColumn<bool>("expectGl");
    QTest::addRow("not set by the user") << QByteArray() << false;
    QTest::addRow("the user asks for GLX") << QByteArray("xcb_glx") << true;
}

void TestPlatformSetup::openGlStaysOut()
{
    QFETCH(QByteArray, userChoice);
    QFETCH(bool, expectGl);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Values inherited from the shell would decide the outcome: another platform plugin would
    // bypass X, and a preset integration would spoil the row that leaves it unset.
    env.remove("QT_QPA_PLATFORM");
    env.remove("QT_XCB_GL_INTEGRATION");
    if (!userChoice.isEmpty())
        env.insert("QT_XCB_GL_INTEGRATION", QString::fromLatin1(userChoice));

    QProcess *player = start(env);
    QVERIFY(waitForOutput(player, "AppPath="));
    // A second start wakes the first through its event loop, which runs only
    // after the main window has been shown: by then the platform has chosen.
    QProcess *second = start(env);
    QVERIFY(second->waitForFinished(10000));
    QVERIFY(waitForOutput(player, "message received"));

    const QByteArray maps = mappedFiles(player);
    // Proves that the list was read and that the X plugin is in use. An empty list would otherwise
    // satisfy the checks for absent libraries.
    QVERIFY(maps.contains("libQt5XcbQpa"));
    QCOMPARE(maps.contains("xcbglintegrations/"), expectGl);
    if (!expectGl) {
        QVERIFY(!maps.contains("libLLVM"));
        QVERIFY(!maps.contains("_dri.so"));
    }
}

QTEST_GUILESS_MAIN(TestPlatformSetup)
#include "tst_platformsetup.moc"
