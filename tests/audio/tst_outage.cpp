// Network outages between the player and Icecast: a relay stops passing
// bytes for a while and then goes on, on the same connection, as a Wi-Fi
// hand-over does. Through wavoria-play, measured at the null sink: the stream
// lives through each; an outage shorter than the buffered audio leaves no
// gap, and after a longer one the sound is back soon after the link.
#include <QtTest>

#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/stallrelay.h"
#include "tests/support/testpaths.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::StallRelay;

class TestOutage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void outage_data();
    void outage();

private:
    IcecastServer icecast_;
};

void TestOutage::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() << QStringLiteral("parec"));
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QString error;
    QVERIFY2(icecast_.start({{QStringLiteral("/live.mp3"), QStringLiteral("mp3"), 440}}, &error),
             qPrintable(error));
}

void TestOutage::cleanupTestCase()
{
    icecast_.stop();
}

void TestOutage::outage_data()
{
    // About 4 s of audio are buffered when the outage begins (Icecast's burst).
    QTest::addColumn<int>("outageMs");
    QTest::addColumn<int>("maxGapMs");
    QTest::addRow("2 s, shorter than the buffer") << 2000 << 0;
    // What the buffer does not cover, and nothing more: the backlog refills it at once.
    QTest::addRow("4.5 s, a little longer") << 4500 << 1500;
    // Longer than the buffer, shorter than the read time-out.
    QTest::addRow("12 s") << 12000 << 12000;
}

void TestOutage::outage()
{
    QFETCH(int, outageMs);
    QFETCH(int, maxGapMs);
    StallRelay relay;
    QVERIFY(relay.start(icecast_.port()));
    const QString url = QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(relay.port());

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QProcess play;
    play.start(testsupport::playToolProgram(), {url, QStringLiteral("60")});
    QVERIFY(play.waitForStarted());
    const int rate = PulseMonitor::rate;
    const auto samplesSoFar = [&](int ms) {
        return int(monitor.record(ms).size() / 4);
    };
    const int cut = samplesSoFar(8000);
    relay.setStalled(true);
    samplesSoFar(outageMs);
    relay.setStalled(false);
    const int back = samplesSoFar(0);
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(6000));
    monitor.stop();
    const bool stillPlaying = play.state() == QProcess::Running;
    play.terminate();
    play.waitForFinished(5000);

    QVERIFY2(stillPlaying, play.readAllStandardError());
    QCOMPARE(relay.connections(), 1); // the stream lived on the same connection
    QVERIFY2(PulseMonitor::rms(left.mid(cut - rate, rate)) > 0.05, "no sound before the outage");

    // Gaps after the start; drop-outs of a few ms come from the sound server
    // on a busy machine, for every player.
    int longestGap = 0;
    int soundBackAt = -1;
    for (const auto &silence : PulseMonitor::silences(left)) {
        if (silence.start < cut - 2 * rate || silence.length < rate / 10)
            continue;
        longestGap = qMax(longestGap, silence.length);
        if (silence.start <= back && silence.start + silence.length > back)
            soundBackAt = silence.start + silence.length;
    }
    const int backMs = soundBackAt < 0 ? 0 : (soundBackAt - back) * 1000 / rate;
    qInfo("outage %d ms from %.2f s: longest gap %d ms, sound back %d ms after the link", outageMs,
          double(cut) / rate, longestGap * 1000 / rate, backMs);
    QVERIFY2(PulseMonitor::rms(left.mid(left.size() - rate, rate)) > 0.05, "no sound at the end");
    QVERIFY2(longestGap * 1000 / rate <= maxGapMs,
             QByteArray::number(longestGap * 1000 / rate) + " ms silent");
    QVERIFY2(backMs <= 1500, QByteArray::number(backMs) + " ms");
}

QTEST_GUILESS_MAIN(TestOutage)
#include "tst_outage.moc"
