/*
 * Drives the first-start balloon, hiding on close and the context menu through one tray host
 * process that lives for the whole run. Setup points the application path at a temporary directory
 * and waits until a tray is available; each test then builds its own window. Qt's internal icon
 * and balloon widgets are found by class name among the top-level widgets, and polled for while
 * the event loop runs, since embedding and clicks arrive as events.
 */
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "tests/support/pump.h"
#include "tests/ui/testwindow.h"
#include "ui/mainwindow.h"

// Runs the window against a real tray host (trayer) on the test display and clicks
// its icon with xdotool, as a user would.
class TestTray : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstStartShowsTrayMessageOnce();
    void closeHidesAndClickBringsBack();
    void rightClickOpensMenuOnly();

private:
    static QWidget *trayIconWidget();
    static void click(int pButton);

    QProcess trayHost;
    QTemporaryDir dir;
};

void TestTray::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // Closing hides the only window, and Qt's default could let that end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    // File names are appended to this path directly, so it ends with a slash.
    AppPath = dir.path() + '/';
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    // The online services stay off: tests talk to nothing beyond loopback.
    QFile offline(AppPath + "wavoria.cfg");
    QVERIFY(offline.open(QIODevice::WriteOnly) && offline.write("servicehost=\n") > 0);
    offline.close();

    trayHost.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "request",
                              "--height", "32"});
    QVERIFY2(trayHost.waitForStarted(), "trayer is not installed");
    QVERIFY(testsupport::pumpUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
}

void TestTray::cleanupTestCase()
{
    trayHost.terminate();
    // A host still running after 3 seconds is killed, then waited for again so that the QProcess
    // is not destroyed with its child alive.
    if (!trayHost.waitForFinished(3000))
        trayHost.kill();
    trayHost.waitForFinished(3000);
}

// The icon's own X window, embedded into the tray host (its geometry as Qt reports
// it is relative to the host, so the click is aimed at the window itself).
QWidget *TestTray::trayIconWidget()
{
    // Stays null when the polling times out, so callers have to check the result.
    QWidget *icon = nullptr;
    testsupport::pumpUntil([&icon] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QSystemTrayIconSys") && widget->isVisible())
                icon = widget;
        return icon != nullptr;
    });
    return icon;
}

void TestTray::click(int pButton)
{
    QWidget *icon = trayIconWidget();
    // A failed check leaves only this helper; the calling test runs on, though it is marked as
    // failed.
    QVERIFY(icon);
    // Relative to the icon's window: 32 by 32 pixels would give (15, 15).
    const QPoint centre = icon->rect().center();
    QCOMPARE(QProcess::execute("xdotool", {"mousemove", "--window", QString::number(icon->winId()),
                                           QString::number(centre.x()), QString::number(centre.y()),
                                           "click", QString::number(pButton)}),
             0);
}

// The balloon the tray icon shows, if one is up.
static QWidget *visibleBalloon()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QBalloonTip") && widget->isVisible())
            return widget;
    return nullptr;
}

void TestTray::firstStartShowsTrayMessageOnce()
{
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    {
        TestWindow first;
        QVERIFY(testsupport::pumpUntil([] { return visibleBalloon() != nullptr; }));
        QStringList texts;
        for (QLabel *label : visibleBalloon()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains("Click this icon to start listening!"),
                 qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Wavoria"));
    }
    // If the first window's balloon were still up, the check on the second window would fail.
    QVERIFY(testsupport::pumpUntil([] { return visibleBalloon() == nullptr; }));

    TestWindow again;
    // An absence cannot be polled for, so a balloon gets 300 ms to appear.
    QTest::qWait(300);
    QVERIFY(visibleBalloon() == nullptr);
}

void TestTray::closeHidesAndClickBringsBack()
{
    TestWindow window;
    QVERIFY(trayIconWidget());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    QVERIFY(window.close());
    QVERIFY(window.isHidden());
    QVERIFY(!window.isMinimized());
    // Lets a quit queued by the close reach the spy.
    QTest::qWait(100);
    QCOMPARE(quitting.count(), 0);

    click(1);
    QVERIFY(testsupport::pumpUntil([&] { return window.isVisible(); }));
    QTRY_VERIFY(window.isActiveWindow());
}

void TestTray::rightClickOpensMenuOnly()
{
    TestWindow window;
    QVERIFY(trayIconWidget());
    QMenu *menu = window.findChild<QSystemTrayIcon *>()->contextMenu();

    click(3);
    QVERIFY(testsupport::pumpUntil([menu] { return menu->isVisible(); }));
    // The test itself never shows the window, so a visible one would mean that the right click had
    // opened it.
    QVERIFY(window.isHidden());
    menu->close();
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
