/*
 * Drives the dialog for finding stations with key and mouse events against a local fake directory.
 * The fake starts once and its record of requests grows over all tests, while init builds a new
 * StationDirectory and dialog for each test and looks up the widgets to check. The helpers search
 * and press send input the way a user would, so they depend on where the focus is. Answers arrive
 * through the event loop, so results are waited for, while changes that must happen at once are
 * compared directly.
 */
#include <memory>

#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "app/config.h"
#include "online/stationdirectory.h"
#include "tests/online/fakedirectory.h"
#include "tests/support/pump.h"
#include "ui/findstationsdialog.h"

using testsupport::pumpUntil;

class TestFindStationsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void looksLikeTheOtherDialogsAndDrags();
    void searchFromTheKeyboard();
    void playAndAddFromTheResults();
    void sortedByAColumnStillPlaysTheRightStation();
    void failuresAreSaidAndTheDialogStaysUsable_data();
    void failuresAreSaidAndTheDialogStaysUsable();
    void escapeHidesAndKeepsSearchAndSize();

private:
    void showDialog();
    void press(int pKey, Qt::KeyboardModifiers pModifiers = Qt::NoModifier);
    void search(const QString &pText);
    QStringList shownNames() const;

    FakeDirectory fake;
    // The dialog is given a plain pointer to this object, so the directory must outlive it. The
    // order of the members and of the resets in cleanup sees to that.
    std::unique_ptr<StationDirectory> directory;
    std::unique_ptr<FindStationsDialog> dialog;
    // The dialog owns these three widgets. The pointers are dead after cleanup until init looks
    // them up again.
    QLineEdit *edit = nullptr;
    QTableView *table = nullptr;
    QLabel *status = nullptr;
};

void TestFindStationsDialog::initTestCase()
{
    QVERIFY(fake.start());
    Proxy.clear();
}

void TestFindStationsDialog::init()
{
    directory = std::make_unique<StationDirectory>(
        DirectoryLocation::fromConfig(true, fake.url().toString()));
    dialog = std::make_unique<FindStationsDialog>(directory.get());
    edit = dialog->findChild<QLineEdit *>("eSearch");
    table = dialog->findChild<QTableView *>("tvResults");
    status = dialog->findChild<QLabel *>("lStatus");
    QVERIFY(edit && table && status);
    dialog->move(80, 80);
    showDialog();
    // The dialog must put the focus into the search field when shown; search checks for it before
    // typing.
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestFindStationsDialog::cleanup()
{
    dialog.reset();
    directory.reset();
}

void TestFindStationsDialog::showDialog()
{
    dialog->show();
    dialog->activateWindow();
    // Without a window manager the window system's focus stays on a window hidden and
    // shown again, so Qt is not told that it became active once more.
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
}

// Keys go where the user's keys would go: to the widget that has the focus.
void TestFindStationsDialog::press(int pKey, Qt::KeyboardModifiers pModifiers)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(pKey), pModifiers);
}

void TestFindStationsDialog::search(const QString &pText)
{
    QCOMPARE(QApplication::focusWidget(), edit);
    // With everything selected, typing replaces the last search instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, pText);
    press(Qt::Key_Return);
}

QStringList TestFindStationsDialog::shownNames() const
{
    QStringList out;
    // Reads the model the view uses, so the names come in the order shown, also after sorting.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out << table->model()->index(row, 0).data().toString();
    return out;
}

void TestFindStationsDialog::looksLikeTheOtherDialogsAndDrags()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find stations"));
    QVERIFY(dialog->styleSheet().contains("qlineargradient"));
    for (const auto &[name, text] : {std::pair{"pbPlay", "Play"}, {"pbAdd", "Add to list"}}) {
        auto *button = dialog->findChild<QPushButton *>(name);
        QCOMPARE(button->text(), QString(text));
        QVERIFY(!button->isEnabled()); // nothing is selected yet
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(button->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->blurRadius(), 2.0);
        QCOMPARE(shadow->offset(), QPointF(3.0, 3.0));
    }

    const QPoint start = dialog->pos();
    const QPoint grab(2, 2); // the margin around the panel
    QTest::mousePress(dialog.get(), Qt::LeftButton, {}, grab);
    const QPoint moveTo = grab + QPoint(30, -25);
    // Built by hand so that the move carries the held left button, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, moveTo, dialog->mapToGlobal(moveTo), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(dialog.get(), &move);
    QTRY_COMPARE(dialog->pos(), start + QPoint(30, -25));
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, {}, moveTo);
}

void TestFindStationsDialog::searchFromTheKeyboard()
{
    search("jazz");
    // Compared without waiting: the message must be there before the answer is.
    QCOMPARE(status->text(), QString::fromUtf8("Searching for \"jazz\"…"));
    QTRY_COMPARE(shownNames(), kJazzStations);
    QCOMPARE(status->text(), QStringLiteral("6 stations found."));
    QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("128 kbit/s"));
    // The fake's record holds the searches of earlier tests too, so only the last one belongs to
    // this search.
    QCOMPARE(fake.requests("/json/stations/search").last().value("agent").toString(),
             QStringLiteral("Wavoria/2.0.1"));

    search("no such station");
    QTRY_COMPARE(status->text(), QStringLiteral("No station found for \"no such station\"."));
    // The six jazz stations must not stay below the message that nothing was found.
    QCOMPARE(shownNames(), QStringList());
}

void TestFindStationsDialog::playAndAddFromTheResults()
{
    // Both spies are set up before any input, so a signal sent too early would be counted as well.
    QSignalSpy play(dialog.get(), &FindStationsDialog::playRequested);
    QSignalSpy add(dialog.get(), &FindStationsDialog::addRequested);
    search("jazz");
    QTRY_COMPARE(shownNames(), kJazzStations);

    // Down moves into the results and selects the first; Return plays it.
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->currentIndex().row(), 0);
    press(Qt::Key_Return);
    QCOMPARE(play.size(), 1);
    // takeFirst empties the spy, so the next check for one signal counts new ones only.
    const auto played = play.takeFirst().at(0).value<FoundStation>();
    QCOMPARE(played.name, QStringLiteral("Smooth Jazz Lounge"));
    QCOMPARE(played.url, QStringLiteral("http://127.0.0.1:8000/live.mp3?station=1"));
    QCOMPARE(played.uuid, QStringLiteral("48f165d5-7b00-47f4-b81e-f86f5c8cc1ab"));
    // Playing a found station also sends the directory a request with the station's id. It goes
    // out through the event loop, so it has to be waited for.
    QVERIFY(pumpUntil([&] {
        return !fake.requests("/json/url/48f165d5-7b00-47f4-b81e-f86f5c8cc1ab").isEmpty();
    }));
    QVERIFY(dialog->isVisible());

    // Insert and "Add to list" ask for the selected rows, top to bottom.
    press(Qt::Key_Down);
    // The first Down went from row 0 to row 1. Shift+Down extends the selection to row 2, which
    // also becomes the current row.
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Insert);
    QCOMPARE(add.size(), 1);
    QCOMPARE(stationNames(add.takeFirst().at(0).value<QVector<FoundStation>>()),
             (QStringList{"Jazz Radio Classic", "Blues & Roots Jazz Bar"}));
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbAdd"), Qt::LeftButton);
    QCOMPARE(add.size(), 1);
    QCOMPARE(stationNames(add.takeFirst().at(0).value<QVector<FoundStation>>()),
             (QStringList{"Jazz Radio Classic", "Blues & Roots Jazz Bar"}));
    // Adding, by key or by button, must not start playback.
    QVERIFY(play.isEmpty());

    // "Play" plays the current row; a double click plays the row clicked.
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbPlay"), Qt::LeftButton);
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.takeFirst().at(0).value<FoundStation>().name,
             QStringLiteral("Blues & Roots Jazz Bar"));
    const QRect cell = table->visualRect(table->model()->index(3, 0));
    // The view accepts a double click only on the cell pressed before, so a single click goes
    // first. That click alone must not play, as the count of one signal shows.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.first().at(0).value<FoundStation>().name, QStringLiteral("Jazz 24 Seattle"));
}

void TestFindStationsDialog::sortedByAColumnStillPlaysTheRightStation()
{
    QSignalSpy play(dialog.get(), &FindStationsDialog::playRequested);
    search("jazz");
    QTRY_COMPARE(shownNames(), kJazzStations); // the directory's order at first

    // Bit rates sort as numbers (64 before 128), equal ones keep the directory's order.
    QHeaderView *header = table->horizontalHeader();
    const int column = 3;
    // The middle of the section is clear of its edges, where a press would resize the column
    // instead of sorting by it.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    // Compared at once, as sorting needs no new answer. As text "128" would come before "64" and
    // put Smooth Jazz Lounge ahead of Jazz Radio Classic.
    QCOMPARE(shownNames(),
             (QStringList{"Jazz Radio Classic", "Jazz 24 Seattle", "Blues & Roots Jazz Bar",
                          "Smooth Jazz Lounge", "Bossa Nova Jazz Rio", "Acid Jazz Collective"}));
    edit->setFocus();
    press(Qt::Key_Down);
    // The first Down enters the table at row 0, the second goes to row 1, which is now Jazz 24
    // Seattle. In the directory's order row 1 is Jazz Radio Classic, so a row that was not mapped
    // back through the sorting would play the wrong station.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(play.size(), 1);
    QCOMPARE(play.first().at(0).value<FoundStation>().name, QStringLiteral("Jazz 24 Seattle"));
}

void TestFindStationsDialog::failuresAreSaidAndTheDialogStaysUsable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The search text itself makes the fake directory give the bad answer. The messages are
    // compared as beginnings, so more detail may follow them.
    QTest::addRow("not JSON") << "~file:invalid.json"
                              << "The station directory sent an answer that is not readable";
    QTest::addRow("HTML error page")
        << "~file:error.html:502"
        << "The station directory 127.0.0.1 answered with an error (HTTP 502 Bad Gateway).";
    QTest::addRow("no answer") << "~silent"
                               << "The station directory did not answer within 20 seconds.";
}

void TestFindStationsDialog::failuresAreSaidAndTheDialogStaysUsable()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A good answer comes first, so that there are rows which the failing search has to clear.
    search("jazz");
    QTRY_COMPARE(shownNames(), kJazzStations);

    search(text);
    QCOMPARE(shownNames(), QStringList()); // the old answer is gone at once
    // While it waits the dialog takes input (typing does not start a search).
    QTest::keyClicks(edit, " more");
    // Waits longer than the 20 seconds after which the dialog gives up on a silent directory.
    QVERIFY(pumpUntil([&] { return status->text().startsWith(message); }, 25000));
    QCOMPARE(shownNames(), QStringList());

    // A failed search must not block the next one. The text typed while waiting is still in the
    // field and is replaced here.
    search("rock");
    QTRY_COMPARE(shownNames().size(), 5);
    QCOMPARE(status->text(), QStringLiteral("5 stations found."));
}

void TestFindStationsDialog::escapeHidesAndKeepsSearchAndSize()
{
    dialog->resize(760, 520);
    search("jazz");
    QTRY_COMPARE(shownNames(), kJazzStations);
    // Moves the focus into the table, so Escape is pressed there and the next show has to bring
    // the focus back to the search field.
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());

    showDialog();
    QCOMPARE(dialog->size(), QSize(760, 520));
    QCOMPARE(edit->text(), QStringLiteral("jazz"));
    QCOMPARE(QApplication::focusWidget(), edit);
    // The old text is selected, so a new search can be typed over it at once.
    QCOMPARE(edit->selectedText(), QStringLiteral("jazz"));
    // The rows are there right after showing, without a new search.
    QCOMPARE(shownNames(), kJazzStations);
}

QTEST_MAIN(TestFindStationsDialog)
#include "tst_findstationsdialog.moc"
