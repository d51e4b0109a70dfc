// The keyboard alone on the windows' buttons: Tab reaches them in the order of
// the layout, Space, Return and Enter click the focused one (not the window's
// shortcut for that key, not the dialog's default button), and the focus
// frame shows only for a focus that came from the keyboard.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include "stations/delconfirmdialogcl.h"
#include "stations/radiocl.h"
#include "stations/radioedit.h"
#include "ui/mainwindow.h" // the form's class, Ui_MainWindow
#include "ui/sleepdialog.h"
#include "widgets/graphicsbutton.h"
#include "widgets/keybutton.h"

class TestAccessibilityKeys : public QObject
{
    Q_OBJECT
private slots:
    void focusedButtonTakesKey_data();
    void focusedButtonTakesKey();
    void frameOnlyForKeyboardFocus();
    void dialogsTabInLayoutOrder_data();
    void dialogsTabInLayoutOrder();
};

void TestAccessibilityKeys::focusedButtonTakesKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("picture"); // the picture button, without its picture
    QTest::addRow("space") << int(Qt::Key_Space) << false;
    QTest::addRow("return") << int(Qt::Key_Return) << false;
    QTest::addRow("enter") << int(Qt::Key_Enter) << false;
    QTest::addRow("space, picture button") << int(Qt::Key_Space) << true;
    QTest::addRow("return, picture button") << int(Qt::Key_Return) << true;
}

void TestAccessibilityKeys::focusedButtonTakesKey()
{
    QFETCH(int, key);
    QFETCH(bool, picture);
    // A dialog whose default button and window shortcut both want the key, as
    // the main window's Space plays and a dialog's Return answers Ok.
    QDialog window;
    auto *layout = new QHBoxLayout(&window);
    auto *focused = picture ? new graphicsButton(&window) : new KeyButton(&window);
    focused->setText("Cancel");
    auto *byDefault = new KeyButton(&window);
    byDefault->setText("Ok");
    byDefault->setDefault(true);
    layout->addWidget(focused);
    layout->addWidget(byDefault);
    auto *shortcut =
        new QShortcut(QKeySequence(key), &window, nullptr, nullptr, Qt::WindowShortcut);
    QSignalSpy shortcutSpy(shortcut, &QShortcut::activated);
    QSignalSpy focusedSpy(focused, &QPushButton::clicked);
    QSignalSpy defaultSpy(byDefault, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No window manager on the test display hands it the focus.
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(QApplication::activeWindow() == &window);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());

    QTest::keyClick(focused, Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE(focusedSpy.count(), 1);
    QCOMPARE(defaultSpy.count(), 0);
    QCOMPARE(shortcutSpy.count(), 0);

    // Without the focus on a button the window's shortcut has the key again.
    focused->setEnabled(false);
    byDefault->setEnabled(false);
    QTest::keyClick(&window, Qt::Key(key));
    QCOMPARE(focusedSpy.count(), 1);
}

void TestAccessibilityKeys::frameOnlyForKeyboardFocus()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *first = new KeyButton(&window);
    auto *second = new KeyButton(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No window manager on the test display hands it the focus.
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(QApplication::activeWindow() == &window);

    QTest::mouseClick(second, Qt::LeftButton);
    QTRY_VERIFY(second->hasFocus());
    QVERIFY(!second->showsFocusFrame());
    // A key pressed where the mouse put the focus shows where it is.
    QTest::keyClick(second, Qt::Key_Shift);
    QVERIFY(second->showsFocusFrame());

    QTest::keyClick(&window, Qt::Key_Tab);
    QTRY_VERIFY(first->hasFocus());
    QVERIFY(first->showsFocusFrame());
    QVERIFY(!second->showsFocusFrame());
}

void TestAccessibilityKeys::dialogsTabInLayoutOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");
    QTest::addRow("sleep timer") << "sleep"
                                 << QStringList{"sbMinutes", "cbTrackEnd", "pbCancel", "pbOk"};
    QTest::addRow("delete") << "delete" << QStringList{"pbCancel", "pbOk"};
    QTest::addRow("station editor")
        << "station" << QStringList{"eRadioTitle", "ePlaylist",  "pbLoadURLs", "eStreams",
                                    "cbEncoding",  "pbLogoFile", "pbOk",       "pbCancel"};
    QTest::addRow("main window") << "main" << QStringList{"pbLogo",     "bnShowHistory",
                                                          "radioTree",  "filterPatternLineEdit",
                                                          "pbMute",     "slVolume",
                                                          "specButton", "pbPlay",
                                                          "pbRecord",   "pbQuit"};
}

void TestAccessibilityKeys::dialogsTabInLayoutOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    std::unique_ptr<QWidget> window;
    Ui_MainWindow form;
    RadioCL station;
    if (dialog == "sleep") {
        window = std::make_unique<SleepDialog>(30);
    } else if (dialog == "delete") {
        window = std::make_unique<DelConfirmDialogCL>();
    } else if (dialog == "station") {
        station.StationTitle = QStringLiteral("Night Owl Radio");
        station.Playlist = QStringLiteral("http://127.0.0.1:9/night.pls");
        auto editor = std::make_unique<RadioEdit>(&station);
        // As the window opens it for a station of the tree: all offered.
        editor->offerTitleEncoding(true, QByteArray());
        editor->offerLogo(true, QString());
        window = std::move(editor);
    } else {
        auto host = std::make_unique<QMainWindow>();
        form.setupUi(host.get());
        // As with a station selected (Tab passes disabled controls by).
        form.pbPlay->setEnabled(true);
        form.pbRecord->setEnabled(true);
        window = std::move(host);
    }
    QVERIFY(!window->windowTitle().isEmpty());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // No window manager on the test display hands it the focus.
    QApplication::setActiveWindow(window.get());
    QTRY_VERIFY(QApplication::activeWindow() == window.get());
    // Once round from the first control: each in turn, then the first again.
    window->findChild<QWidget *>(order.first())->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (int i = 0; i < order.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        seen << focus->objectName();
        QVERIFY2(!focus->accessibleName().isEmpty() ||
                     !focus->property("text").toString().isEmpty(),
                 qPrintable(focus->objectName()));
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(seen, order);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
}

QTEST_MAIN(TestAccessibilityKeys)
#include "tst_accessibilitykeys.moc"
