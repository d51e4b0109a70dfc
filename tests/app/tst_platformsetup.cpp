#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

// The real program on the test's X server: which OpenGL pieces it maps once its
// window is up; and which platform it runs on, beside a headless Wayland
// compositor when run-with-weston.sh provides one.
class TestPlatformSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openGlStaysOut_data();
    void openGlStaysOut();
    void platformChoice_data();
    void platformChoice();

private:
    QProcess *start(const QProcessEnvironment &pEnv);
    // Starts the player and a second copy that wakes it: once the first has
    // answered, its window is shown and its platform chosen.
    bool startAndWake(const QProcessEnvironment &pEnv, QProcess **pPlayer);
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

bool TestPlatformSetup::startAndWake(const QProcessEnvironment &pEnv, QProcess **pPlayer)
{
    *pPlayer = start(pEnv);
    if (!waitForOutput(*pPlayer, "AppPath="))
        return false;
    // A second start wakes the first through its event loop, which runs only
    // after the main window has been shown: by then the platform has chosen.
    QProcess *second = start(pEnv);
    return second->waitForFinished(10000) && waitForOutput(*pPlayer, "message received");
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
    env.remove("QT_QPA_PLATFORM");
    env.remove("QT_XCB_GL_INTEGRATION");
    if (!userChoice.isEmpty())
        env.insert("QT_XCB_GL_INTEGRATION", QString::fromLatin1(userChoice));

    QProcess *player = nullptr;
    QVERIFY2(startAndWake(env, &player), seen.constData());

    const QByteArray maps = mappedFiles(player);
    QVERIFY(maps.contains("libQt5XcbQpa"));
    QCOMPARE(maps.contains("xcbglintegrations/"), expectGl);
    if (!expectGl) {
        QVERIFY(!maps.contains("libLLVM"));
        QVERIFY(!maps.contains("_dri.so"));
    }
}

void TestPlatformSetup::platformChoice_data()
{
    QTest::addColumn<QString>("display");       // WAYLAND_DISPLAY: "compositor", a path, or none
    QTest::addColumn<QByteArray>("session");    // XDG_SESSION_TYPE, empty: not set
    QTest::addColumn<QByteArray>("userChoice"); // QT_QPA_PLATFORM, empty: not set
    QTest::addColumn<bool>("expectWayland");
    const QString none;
    const QString compositor = QStringLiteral("compositor");
    const QString gone = QStringLiteral("/nonexistent/wayland-socket");
    QTest::addRow("X11 session") << none << QByteArray("x11") << QByteArray() << false;
    QTest::addRow("Wayland session") << compositor << QByteArray("wayland") << QByteArray() << true;
    // Qt alone keeps to X11 there.
    QTest::addRow("a Wayland display alone") << compositor << QByteArray() << QByteArray() << true;
    QTest::addRow("the user asks for X11")
        << compositor << QByteArray("wayland") << QByteArray("xcb") << false;
    QTest::addRow("the compositor is gone")
        << gone << QByteArray("wayland") << QByteArray() << false;
    QTest::addRow("Wayland session without a display")
        << none << QByteArray("wayland") << QByteArray() << false;
}

void TestPlatformSetup::platformChoice()
{
    QFETCH(QString, display);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, userChoice);
    QFETCH(bool, expectWayland);
    const QString compositor = qEnvironmentVariable("WAVORIA_TEST_WAYLAND_DISPLAY");
    if (display == QLatin1String("compositor")) {
        if (compositor.isEmpty())
            QSKIP("needs a Wayland compositor (run inside tests/app/run-with-weston.sh)");
        display = compositor;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt alone would also turn to X11 on GNOME's Wayland session.
    env.insert("XDG_CURRENT_DESKTOP", "GNOME");
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                             "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"})
        env.remove(QLatin1String(name));
    if (!display.isEmpty())
        env.insert("WAYLAND_DISPLAY", display);
    if (!session.isEmpty())
        env.insert("XDG_SESSION_TYPE", QString::fromLatin1(session));
    if (!userChoice.isEmpty())
        env.insert("QT_QPA_PLATFORM", QString::fromLatin1(userChoice));

    // Whichever it runs on, the window comes up.
    QProcess *player = nullptr;
    QVERIFY2(startAndWake(env, &player), seen.constData());
    const QByteArray maps = mappedFiles(player);
    if (expectWayland) {
        QVERIFY2(maps.contains("libQt5WaylandClient"), seen.constData());
        QVERIFY(!maps.contains("libQt5XcbQpa"));
        // Drawing into shared memory, the Wayland platform needs no OpenGL either.
        QVERIFY(!maps.contains("libLLVM"));
        QVERIFY(!maps.contains("_dri.so"));
    } else {
        QVERIFY2(maps.contains("libQt5XcbQpa"), seen.constData());
    }
}

QTEST_GUILESS_MAIN(TestPlatformSetup)
#include "tst_platformsetup.moc"
