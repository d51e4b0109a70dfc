// wavoria-play, the command-line player: what it prints and how it exits.
#include <QtTest>

#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/testpaths.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;

class TestWavoriaPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTagsMetadataAndEnd();
    void failsWithTheErrorCodeAndItsText_data();
    void failsWithTheErrorCodeAndItsText();

private:
    QByteArray mp3_;
};

void TestWavoriaPlay::initTestCase()
{
    // QtTest runs no test function once initTestCase has failed, so each assertion here is a
    // condition for the whole program.
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    mp3_ = file.readAll();
}

void TestWavoriaPlay::printsTagsMetadataAndEnd()
{
    IcyServer server;
    QVERIFY(server.start());
    // Each title is sent twice but expected only once in the output below: an unchanged title must
    // not be printed again.
    const QList<QByteArray> blocks = {"StreamTitle='One';", "StreamTitle='One';",
                                      "StreamTitle='Two';", "StreamTitle='Two';"};
    IcyResponse r =
        IcyServer::audio("Content-Type: audio/mpeg\r\nicy-name:Test FM\r\n"
                         "icy-metaint:8000\r\n",
                         IcyServer::interleave(mp3_, 8000, blocks, blocks.size()), true);
    // Chunk size, interleave step and the announced icy-metaint are all 8000. A client finds each
    // metadata block by counting audio bytes, so the last two have to change together.
    r.chunkBytes = 8000;
    r.chunkIntervalMs = 300; // the second title comes after playback started
    server.setResponse("/radio", r);

    QProcess play;
    play.start(testsupport::playToolProgram(), {server.url("/radio"), QStringLiteral("20")});
    QVERIFY(play.waitForFinished(20000));
    QCOMPARE(play.exitStatus(), QProcess::NormalExit);
    QCOMPARE(play.exitCode(), 0);
    // Trimming removes the final newline first, which would otherwise give an empty last item and
    // break the full comparison below.
    const QList<QByteArray> lines = play.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.mid(0, 4), (QList<QByteArray>{"ICY 200 OK", "Content-Type: audio/mpeg",
                                                 "icy-name:Test FM", "icy-metaint:8000"}));
    // Everything after the four header lines is compared, so a stray or repeated line fails the
    // test.
    QCOMPARE(lines.mid(4), (QList<QByteArray>{"StreamTitle='One';", "StreamTitle='Two';", "end"}));
}

void TestWavoriaPlay::failsWithTheErrorCodeAndItsText_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("message");
    // Nothing normally listens on port 1, so the connection is refused at once and no traffic
    // leaves the machine.
    QTest::addRow("refused") << "http://127.0.0.1:1/" << QByteArray("error 2: can't open the file");
    QTest::addRow("local file") << "file:///etc/passwd"
                                << QByteArray("error 2: can't open the file");
}

void TestWavoriaPlay::failsWithTheErrorCodeAndItsText()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, message);
    QProcess play;
    play.start(testsupport::playToolProgram(), {url, QStringLiteral("1")});
    QVERIFY(play.waitForFinished(10000));
    // The exit code only has to be non-zero; the error number is checked in the text. Standard
    // output must stay empty, so a script reading tags never sees the message there.
    QVERIFY(play.exitCode() != 0);
    QCOMPARE(play.readAllStandardError().trimmed(), message);
    QVERIFY(play.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TestWavoriaPlay)
#include "tst_wavoriaplay.moc"
