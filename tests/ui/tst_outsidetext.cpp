// Texts from outside through the real window: a station named with markup, and a
// stream whose name, genre, web address and track are markup or hold a
// right-to-left override. Every place shows the characters themselves: the
// connection dialog, the status panel, the tray's tool tip and the history viewer.
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include "app/displaytext.h"
#include "history/showhistory.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icyserver.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::pumpUntil;

namespace {

// Were any of these rendered as markup, the window would read the file of the image.
const QString kStation = QString::fromUtf8("<img src='file:///dev/null'> <b>Bold</b> \u202Eevil");
const QByteArray kName = "<b>Name</b><img src='file:///dev/null'>";
const QByteArray kGenre = "<font size=7>Genre</font>";
const QByteArray kWeb = "\"><img src='file:///dev/null'>";
const QString kTrack = QString::fromUtf8("<i>Artist</i> - \u202ESong &amp; <br>more");

} // namespace

class TestOutsideText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { playbacktest::printTracesIfFailed(); }
    void everyPlaceShowsTheCharacters();

private:
    playbacktest::PlaybackFixture fixture;
    IcyServer server;
};

void TestOutsideText::initTestCase()
{
    playbacktest::initTestProgram();
    QVERIFY(server.start());
    QFile mp3(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    const QByteArray headers = "Content-Type: audio/mpeg\r\nicy-name:" + kName +
                               "\r\nicy-genre:" + kGenre + "\r\nicy-url:" + kWeb +
                               "\r\nicy-br:128\r\n" + "icy-metaint:5000\r\n";
    IcyResponse response = IcyServer::audio(
        headers,
        IcyServer::interleave(mp3.readAll(), 5000, {"StreamTitle='" + kTrack.toUtf8() + "';"}, 60));
    response.after = IcyResponse::After::Hold;
    server.setResponse("/hostile", response);
}

void TestOutsideText::everyPlaceShowsTheCharacters()
{
    QVERIFY(fixture.create("Local\n " + kStation.toUtf8() + "\t\t" +
                           server.url("/hostile").toUtf8() + "\t\n"));
    fixture.pressPlay(shownText(kStation)); // the row as the tree shows it
    auto *dialog = fixture.window()->findChild<ConnectionProgress *>();
    QVERIFY(dialog);
    auto *dialogTitle = dialog->findChild<QLabel *>("lRadioTitle");
    QCOMPARE(dialogTitle->textFormat(), Qt::PlainText);
    QCOMPARE(dialogTitle->text(), shownText(kStation));
    QVERIFY(!dialogTitle->text().contains(QChar(0x202E)));

    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QVERIFY(
        pumpUntil([&] { return fixture.labelText("lTrackNameTxt") == shownText(kTrack); }, 10000));
    const auto label = [&](const char *pName) {
        return fixture.window()->findChild<QLabel *>(pName);
    };
    for (const char *name : {"lStationNameTxt", "lGenreTxt", "lTrackNameTxt", "lAudioQuality"})
        QCOMPARE(label(name)->textFormat(), Qt::PlainText);
    QCOMPARE(label("lStationNameTxt")->text(), QString::fromUtf8(kName));
    QCOMPARE(label("lGenreTxt")->text(), QString::fromUtf8(kGenre));
    // The web address is no page: it stays text, with no markup of its own.
    const QString web = label("lStationURL")->text();
    QVERIFY2(!web.contains("<img") && !web.contains("<a "), qPrintable(web));
    QCOMPARE(fixture.trayToolTip(), shownText(kTrack));

    fixture.window()->showHistory();
    auto *viewer = fixture.window()->findChild<ShowHistory *>();
    QVERIFY(viewer);
    const QString history = viewer->findChild<QTextEdit *>("teHistory")->toPlainText();
    QVERIFY2(history.contains(shownText(kTrack)), qPrintable(history));
    QVERIFY2(history.contains(shownText(kStation)), qPrintable(history));
    viewer->close();
}

QTEST_MAIN(TestOutsideText)
#include "tst_outsidetext.moc"
