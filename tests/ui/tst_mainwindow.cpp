#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "stations/treemodel.h"
#include "ui/mainwindow.h"

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void closeHidesAndRemembersSize();
    void quitButtonEndsLoopWithZero();
    void showsStationTreeAndOpensHistory();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void TestMainWindow::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
}

void TestMainWindow::closeHidesAndRemembersSize()
{
    {
        MainWindow window;
        QCOMPARE(window.size(), QSize(575, 420));
        window.show();
        window.resize(800, 600);
        QVERIFY(window.close());
        QVERIFY(window.isHidden());
    }
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    QCOMPARE(settings.value("WinWidth").toInt(), 800);
    const QString uid = settings.value("UID").toString();
    QCOMPARE(uid.size(), 20);

    MainWindow again;
    QCOMPARE(again.size(), QSize(800, 600));
    QCOMPARE(settings.value("UID").toString(), uid); // made once, kept
}

void TestMainWindow::quitButtonEndsLoopWithZero()
{
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.findChild<QPushButton *>("pbQuit"), Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    QCOMPARE(settings.value("WinWidth").toInt(), window.width());
}

void TestMainWindow::showsStationTreeAndOpensHistory()
{
    MainWindow window;
    auto *tree = window.findChild<QTreeView *>("radioTree");
    QVERIFY(tree);
    QCOMPARE(tree->model()->rowCount(), 12);
    QVERIFY(QFile::exists(AppPath + "radiolist.txt"));

    QSignalSpy changed(&window, &MainWindow::HistoryChanged);
    window.AddToHistory("Station", true);
    QCOMPARE(changed.count(), 1);
    QFile history(AppPath + "history.txt");
    QVERIFY(history.open(QIODevice::ReadOnly));
    QCOMPARE(history.readAll(), (changed.at(0).at(0).toString() + '\n').toUtf8());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
