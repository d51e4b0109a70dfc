/*
 * Exercises the station editing dialog from outside, finding its widgets by object name and
 * comparing what they show with what ends up in the RadioCL behind them. Tests of "Ok" and
 * "Cancel" go through runDialog, which needs the modal event loop of exec(); the others keep the
 * dialog on the stack and click its buttons directly. Playlists come from an HttpTestServer in the
 * same thread, so after a click on "pbLoadURLs" the test has to wait with a QTRY macro, which lets
 * both the fetch and the server run. AppPath and the fetch limits are shared by the whole process,
 * and init() sets both again before a test starts.
 */
#include <memory>

#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "app/apppath.h"
#include "stations/playlistdownload.h"
#include "stations/radiocl.h"
#include "stations/radioedit.h"
#include "tests/stations/httptestserver.h"
#include "tests/stations/modaldialog.h"

namespace {

// Finds a child at any depth by object name and type, so a widget that is renamed or changes its
// class stops the test here. The result is never null, and callers use it without a check.
template <typename T> T *field(QDialog *pDialog, const char *pName)
{
    T *widget = pDialog->findChild<T *>(pName);
    // QVERIFY would not compile here, as it returns without a value, so a missing widget ends the
    // whole test program and names the culprit.
    if (!widget)
        qFatal("no %s", pName);
    return widget;
}

// Runs the dialog, lets pEdit change it, then presses pButton.
int runDialog(RadioEdit &pDialog, const std::function<void(QDialog *)> &pEdit,
              const char *pButton = "pbOk")
{
    // Has to come before exec(), which blocks: the poll timer then fires inside the dialog's own
    // event loop. The button must be one that closes the dialog in its state after pEdit, or
    // exec() does not return.
    onNextModalDialog([pEdit, pButton](QDialog *pShown) {
        pEdit(pShown);
        field<QPushButton>(pShown, pButton)->click();
    });
    // 1 is QDialog::Accepted and 0 is QDialog::Rejected.
    return pDialog.exec();
}

} // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once for each row, with init() before
// each of these runs.
class TestRadioEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void opensWithStationAndButtonFollowsPlaylist();
    void acceptRules_data();
    void acceptRules();
    void getStreamsTwiceAndCancel();
    void getStreamsFailureShowsWhy_data();
    void getStreamsFailureShowsWhy();
    void getStreamsKeepsTypedTitleAndNeedsScheme();
    void draggingTheBackgroundMovesIt();
    void logoOfOnesOwn_data();
    void logoOfOnesOwn();

private:
    // Lives until the next init() replaces it, so the folder that AppPath names exists for the
    // whole of a test.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestRadioEdit::init()
{
    // The new folder is made before the assignment deletes the old one, so two tests in a row
    // never share a path or leftover files.
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    // Undoes the 300 ms timeout that getStreamsFailureShowsWhy sets; without this, later fetches
    // would run under it too.
    playlistFetchLimits() = PlaylistFetchLimits();
}

void TestRadioEdit::opensWithStationAndButtonFollowsPlaylist()
{
    // The empty entry has to survive as an empty line, and "<b>" has to stay visible text: read as
    // HTML it would vanish as a tag.
    RadioCL radio("Title", new QStringList{"http://a", "", "http://<b>"});
    RadioEdit dialog(&radio);
    QCOMPARE(field<QLineEdit>(&dialog, "eRadioTitle")->text(), QStringLiteral("Title"));
    QCOMPARE(field<QTextEdit>(&dialog, "eStreams")->toPlainText(),
             QStringLiteral("http://a\n\nhttp://<b>"));
    auto *getStreams = field<QPushButton>(&dialog, "pbLoadURLs");
    // No playlist address was given, so there is nothing to fetch yet.
    QVERIFY(!getStreams->isEnabled());
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(getStreams->graphicsEffect()));
    QVERIFY(field<QPushButton>(&dialog, "pbOk")->isDefault());

    auto *playlist = field<QLineEdit>(&dialog, "ePlaylist");
    // Typed keys and the clear() call below are two ways to change the text; the button has to
    // follow both.
    QTest::keyClicks(playlist, "x");
    QVERIFY(getStreams->isEnabled());
    playlist->clear();
    QVERIFY(!getStreams->isEnabled());

    // No station without a title: "Ok" waits for one.
    auto *ok = field<QPushButton>(&dialog, "pbOk");
    auto *title = field<QLineEdit>(&dialog, "eRadioTitle");
    QVERIFY(ok->isEnabled());
    // A title of blanks and a tab counts as no title.
    title->setText(" \t ");
    QVERIFY(!ok->isEnabled());
    // Return in a line edit presses the dialog's default button. That is "pbOk", disabled at this
    // point, so the dialog must not be accepted this way either.
    QTest::keyClick(title, Qt::Key_Return);
    QVERIFY(dialog.result() != QDialog::Accepted);
    QTest::keyClicks(title, "x");
    QVERIFY(ok->isEnabled());
    RadioCL untitled("", new QStringList);
    // The temporary dialog lives to the end of the full expression, long enough for isEnabled() to
    // be read.
    QVERIFY(!field<QPushButton>(std::make_unique<RadioEdit>(&untitled).get(), "pbOk")->isEnabled());
}

void TestRadioEdit::acceptRules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QString>("streams");
    QTest::addColumn<QString>("storedPlaylist");
    QTest::addColumn<QStringList>("storedUrls");

    QTest::addRow("bare addresses get http://")
        << "T"
        << "radio.example/list.pls"
        << "s.example/live\nhttps://s.example/hq"
        << "http://radio.example/list.pls"
        << QStringList{"http://s.example/live", "https://s.example/hq"};
    // Three lines give three entries. The blank line between two addresses is kept as an empty
    // entry, so the positions of the others do not shift.
    QTest::addRow("any scheme kept, blanks trimmed")
        << "T"
        << "  ftp://x/y.m3u \t"
        << " mms://a \n\nrtsp://b"
        << "ftp://x/y.m3u" << QStringList{"mms://a", "", "rtsp://b"};
    QTest::addRow("empty stays empty") << "T"
                                       << ""
                                       << ""
                                       << "" << QStringList{};
    // Trimming comes before the scheme is added, or the blanks would end up inside the address.
    // The blank line at the end is dropped, unlike the one between addresses in the row above.
    QTest::addRow("blanks before a bare address")
        << "T"
        << "  host/p"
        << "  host/s  \n   "
        << "http://host/p" << QStringList{"http://host/s"};
}

void TestRadioEdit::acceptRules()
{
    QFETCH(QString, title);
    QFETCH(QString, playlist);
    QFETCH(QString, streams);
    QFETCH(QString, storedPlaylist);
    QFETCH(QStringList, storedUrls);

    // Starts with an entry that no row expects, so a list that is appended to instead of refilled
    // shows up. The pointer is kept to compare the object itself afterwards.
    auto *urls = new QStringList{"old"};
    RadioCL radio("Old", "http://old/list.pls", urls);
    RadioEdit dialog(&radio);
    QCOMPARE(runDialog(dialog,
                       [&](QDialog *pShown) {
                           field<QLineEdit>(pShown, "eRadioTitle")->setText(title);
                           field<QLineEdit>(pShown, "ePlaylist")->setText(playlist);
                           field<QTextEdit>(pShown, "eStreams")->setPlainText(streams);
                       }),
             1);
    QCOMPARE(radio.StationTitle, title); // as typed
    QCOMPARE(radio.Playlist, storedPlaylist);
    QCOMPARE(radio.URLs, urls); // the same list object, refilled
    QCOMPARE(*radio.URLs, storedUrls);
}

void TestRadioEdit::getStreamsTwiceAndCancel()
{
    HttpTestServer server;
    QVERIFY(server.listen());
    server.routeReply("/list.pls",
                      HttpTestServer::response(200, "audio/x-scpls",
                                               "[playlist]\nNumberOfEntries=3\nTitle1=From PLS\n"
                                               "File1=http://s.example/1\nFile2=http://mine\n"
                                               "File3=http://s.example/1\n"));
    RadioCL radio("", server.url("/list.pls").toString(), new QStringList{"mine"});
    RadioEdit dialog(&radio);
    // A check that fails inside the lambda returns from the lambda only. runDialog still presses
    // "pbCancel" then, so exec() ends and the test does not hang.
    const int result = runDialog(
        dialog,
        [](QDialog *pShown) {
            auto *getStreams = field<QPushButton>(pShown, "pbLoadURLs");
            auto *status = field<QLabel>(pShown, "lLoadStatus");
            getStreams->click();
            QTRY_COMPARE(field<QLineEdit>(pShown, "eRadioTitle")->text(),
                         QStringLiteral("From PLS"));
            // Only what is not listed yet: "mine" stands for http://mine.
            QCOMPARE(field<QTextEdit>(pShown, "eStreams")->toPlainText(),
                     QStringLiteral("mine\nhttp://s.example/1"));
            QCOMPARE(status->text(), QString());
            // A click on a disabled button does nothing, so the second fetch has to wait until the
            // first has given the button back.
            QTRY_VERIFY(getStreams->isEnabled());
            // The second time all addresses are known: the text must stay as it is, and the status
            // label, empty after the first fetch, says something.
            getStreams->click();
            QTRY_VERIFY(!status->text().isEmpty());
            QCOMPARE(field<QTextEdit>(pShown, "eStreams")->toPlainText(),
                     QStringLiteral("mine\nhttp://s.example/1"));
        },
        "pbCancel");
    // The fields had changed by now, but "Cancel" leaves the station's title and list untouched.
    QCOMPARE(result, 0);
    QCOMPARE(radio.StationTitle, QString());
    QCOMPARE(*radio.URLs, QStringList{"mine"});
}

void TestRadioEdit::getStreamsFailureShowsWhy_data()
{
    QTest::addColumn<QByteArray>("response"); // empty: the server stays silent
    QTest::addColumn<QString>("reason");
    QTest::addRow("no answer") << QByteArray() << "No answer within";
    QTest::addRow("HTTP error") << HttpTestServer::response(404, "text/html", "<p>gone</p>")
                                << "404";
    QTest::addRow("not a playlist")
        << HttpTestServer::response(200, "text/html", "<html><p>Welcome</p></html>\n")
        << "No stream address";
}

void TestRadioEdit::getStreamsFailureShowsWhy()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, reason);
    // Keeps the row without an answer short. It must be set before the click that starts the
    // fetch.
    playlistFetchLimits().timeoutMs = 300;
    HttpTestServer server;
    QVERIFY(server.listen());
    if (response.isEmpty())
        server.routeSilent("/list.pls");
    else
        server.routeReply("/list.pls", response);
    RadioCL radio("Mine", server.url("/list.pls").toString(), new QStringList{"http://mine"});
    RadioEdit dialog(&radio);
    auto *status = field<QLabel>(&dialog, "lLoadStatus");
    // The dialog is neither shown nor run: click() works without that, and the waiting macro below
    // supplies the event loop.
    field<QPushButton>(&dialog, "pbLoadURLs")->click();
    // The limit is far above the 300 ms timeout, so a slow machine does not fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(!status->text().isEmpty(), 10000);
    QVERIFY2(status->text().contains(reason), qPrintable(status->text()));
    QCOMPARE(field<QTextEdit>(&dialog, "eStreams")->toPlainText(), QStringLiteral("http://mine"));
    QCOMPARE(field<QLineEdit>(&dialog, "eRadioTitle")->text(), QStringLiteral("Mine"));
}

void TestRadioEdit::getStreamsKeepsTypedTitleAndNeedsScheme()
{
    HttpTestServer server;
    QVERIFY(server.listen());
    server.routeReply("/list.m3u", HttpTestServer::response(200, "text/plain", "http://s/1"));
    RadioCL radio("Typed", new QStringList);
    RadioEdit dialog(&radio);
    auto *playlist = field<QLineEdit>(&dialog, "ePlaylist");
    auto *streams = field<QTextEdit>(&dialog, "eStreams");

    playlist->setText(server.url("/list.m3u").toString().mid(int(qstrlen("http://"))));
    auto *getStreams = field<QPushButton>(&dialog, "pbLoadURLs");
    getStreams->click();
    QTRY_VERIFY(getStreams->isEnabled());
    QCOMPARE(streams->toPlainText(), QString());
    QVERIFY(server.requestHeads.isEmpty());
    QVERIFY(!field<QLabel>(&dialog, "lLoadStatus")->text().isEmpty());

    playlist->setText(server.url("/list.m3u").toString());
    getStreams->click();
    // No event loop has run since the click, so the answer cannot have arrived yet and the
    // disabled state is certain to be seen.
    QVERIFY(!getStreams->isEnabled()); // until the answer
    QTRY_COMPARE(streams->toPlainText(), QStringLiteral("http://s/1"));
    QCOMPARE(field<QLineEdit>(&dialog, "eRadioTitle")->text(), QStringLiteral("Typed"));
    QVERIFY(getStreams->isEnabled());
}

void TestRadioEdit::draggingTheBackgroundMovesIt()
{
    RadioCL radio("T", new QStringList);
    RadioEdit dialog(&radio);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read only after the window is exposed, since the window system may have placed it somewhere
    // other than (100, 100).
    const QPoint start = dialog.pos();
    const QPoint grab(3, 3); // the margin around the panel
    QTest::mousePress(&dialog, Qt::RightButton, {}, grab);
    const QPoint rightMoveTo = grab + QPoint(40, 30);
    // Built by hand because QTest::mouseMove takes no buttons. In a move event the changed button
    // is NoButton, while the held ones stand in the argument after it.
    QMouseEvent rightMove(QEvent::MouseMove, rightMoveTo, dialog.mapToGlobal(rightMoveTo),
                          Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(&dialog, &rightMove);
    QCOMPARE(dialog.pos(), start);
    // Ends the right-button press, so that the left one starts a drag of its own.
    QTest::mouseRelease(&dialog, Qt::RightButton, {}, grab);

    QTest::mousePress(&dialog, Qt::LeftButton, {}, grab);
    const QPoint moveTo = grab + QPoint(40, 30);
    // The global position is where the pointer would be before the window follows: pressed at
    // start + (3, 3), moved to start + (43, 33), so the window has to travel by (40, 30).
    QMouseEvent move(QEvent::MouseMove, moveTo, dialog.mapToGlobal(moveTo), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&dialog, &move);
    // The window system may carry out the move a little later, hence the wait.
    QTRY_COMPARE(dialog.pos(), start + QPoint(40, 30));
}

void TestRadioEdit::logoOfOnesOwn_data()
{
    QTest::addColumn<QByteArray>("format"); // empty: a text file
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("taken");
    // Larger than the 64 x 64 the label may show, yet accepted: it is scaled down, not refused.
    QTest::addRow("a PNG") << QByteArray("PNG") << QSize(200, 100) << true;
    QTest::addRow("a JPEG") << QByteArray("JPEG") << QSize(48, 48) << true;
    // One side that is too long is enough for a refusal, however small the other is.
    QTest::addRow("too large") << QByteArray("PNG") << QSize(3000, 10) << false;
    QTest::addRow("no picture") << QByteArray() << QSize() << false;
}

// "Choose…" beside Logo takes a picture file that can be a logo, shows it as
// it will be kept, and says why another cannot.
void TestRadioEdit::logoOfOnesOwn()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    // The text file is named "notes.png", so it passes for a picture by its name and only its
    // content can give it away.
    const QString file = dir.filePath(format.isEmpty() ? "notes.png" : "logo." + format.toLower());
    if (format.isEmpty()) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
    } else {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(file, format.constData()));
    }
    RadioCL radio("T", new QStringList{"http://s/1"});
    RadioEdit dialog(&radio);
    dialog.offerLogo(true, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *choose = field<QPushButton>(&dialog, "pbLogoFile");
    QVERIFY(choose->isVisible());
    choose->click();
    QFileDialog *files = nullptr;
    // The click returns while the file dialog is still open, and that dialog is a child of the
    // station dialog, which is how it is found here.
    QTRY_VERIFY((files = dialog.findChild<QFileDialog *>()) && files->isVisible());
    files->selectFile(file);
    // accept() is protected in QFileDialog but still a slot, so it can be called by name. In the
    // same thread the call is direct, and the outcome can be read on the next line.
    QMetaObject::invokeMethod(files, "accept");
    // A label without a picture gives a null pixmap, which is what the refused rows expect.
    const QPixmap shown = field<QLabel>(&dialog, "lLogoImage")->pixmap(Qt::ReturnByValue);
    if (taken) {
        QCOMPARE(dialog.chosenLogo(), file);
        QVERIFY(!shown.isNull());
        QVERIFY(shown.width() <= 64 && shown.height() <= 64);
        QVERIFY(field<QLabel>(&dialog, "lLoadStatus")->text().isEmpty());
    } else {
        QVERIFY(dialog.chosenLogo().isEmpty());
        QVERIFY(shown.isNull());
        const QString why = field<QLabel>(&dialog, "lLoadStatus")->text();
        QVERIFY2(why.contains("cannot be a logo"), qPrintable(why));
    }
}

// Makes a QApplication, which widgets need. The moc include below belongs to it, as the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestRadioEdit)
#include "tst_radioedit.moc"
