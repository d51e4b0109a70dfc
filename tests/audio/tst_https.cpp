// https streams end to end, run by run-with-test-ca.sh: a certificate of the
// test authority (trusted only inside that script's private mount namespace)
// plays, directly and through a proxy's tunnel, with the host name sent as
// SNI; a self-signed or wrong-host certificate is refused with its reason.
#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/tags.h"
#include "tests/support/testpaths.h"
#include "tests/support/tlsrelay.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::PulseMonitor;
using testsupport::TlsRelay;

// Plays one MP3 stream over TLS and checks both the accepted and the refused certificates. For
// each row a local IcyServer holds the stream and a TlsRelay in front of it presents the row's
// certificate; the library connects to the relay, or reaches it through the same IcyServer acting
// as proxy. Refused rows end at the error, the others go on to tags and recorded sound.
// initTestCase() must first load the audio and set up the library, whose settings are shared by
// the rows.
class TestHttps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void certificates_data();
    void certificates();

private:
    // Directory with a .pem and a .key file for each name in the certificate column.
    QString certs_;
    QByteArray mp3_;
};

void TestHttps::initTestCase()
{
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    certs_ = qEnvironmentVariable("WAVORIA_TEST_CERTS");
    // Without the script the test authority is unknown to the system, and the rows expected to
    // play would be refused.
    if (certs_.isEmpty())
        QFAIL("run through tests/audio/run-with-test-ca.sh (WAVORIA_TEST_CERTS is not set)");
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    mp3_ = file.readAll();
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Wavoria player 2.0.1");
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestHttps::cleanupTestCase()
{
    BASS_Free();
}

void TestHttps::certificates_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("viaProxy");
    QTest::addColumn<QByteArray>("reason"); // empty: it plays
    QTest::addColumn<QByteArray>("serverName");
    QTest::addRow("trusted, by name")
        << "trusted"
        << "localhost" << false << QByteArray() << QByteArray("localhost");
    // Addresses are not server names: no SNI, the certificate's IP entry counts.
    QTest::addRow("trusted, by address") << "trusted"
                                         << "127.0.0.1" << false << QByteArray() << QByteArray();
    QTest::addRow("trusted, through a proxy")
        << "trusted"
        << "localhost" << true << QByteArray() << QByteArray("localhost");
    // The server name stays empty in the refused rows because the test returns before comparing
    // it.
    QTest::addRow("self-signed") << "selfsigned"
                                 << "localhost" << false << QByteArray("certificate not trusted")
                                 << QByteArray();
    QTest::addRow("for another host")
        << "wronghost"
        << "localhost" << false << QByteArray("certificate is for another host") << QByteArray();
}

void TestHttps::certificates()
{
    QFETCH(QString, certificate);
    QFETCH(QString, host);
    QFETCH(bool, viaProxy);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, serverName);

    // A new server for each row, so request counts start at 0. The stream guard below is declared
    // after server and relay and therefore runs before they are destroyed.
    IcyServer server;
    QVERIFY(server.start());
    // The icy-metaint header and interleave() must use the same 8000, or the client would look for
    // titles in the middle of the audio.
    IcyResponse stream =
        IcyServer::audio("Content-Type: audio/mpeg\r\nicy-name:Secure FM\r\nicy-metaint:8000\r\n",
                         IcyServer::interleave(mp3_, 8000, {"StreamTitle='Over TLS';"}, 40), true);
    stream.after = IcyResponse::After::Hold;
    server.setResponse("/live", stream);
    TlsRelay relay;
    QVERIFY(relay.start(certs_ + "/" + certificate + ".pem", certs_ + "/" + certificate + ".key",
                        server.port()));

    const QByteArray proxy = "127.0.0.1:" + QByteArray::number(server.port());
    // The setting outlasts a row, so direct rows must reset it: the row after the proxied one
    // would otherwise still be sent to the earlier server's port.
    BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, viaProxy ? proxy.constData() : nullptr);
    if (viaProxy) {
        IcyResponse tunnel;
        tunnel.head = "HTTP/1.1 200 Connection established\r\n\r\n";
        tunnel.tunnelTo = relay.port();
        // A proxy client asks for a tunnel by host and port, so the response is stored under that
        // name instead of a path.
        server.setResponse(host.toLatin1() + ":" + QByteArray::number(relay.port()), tunnel);
    }
    const QByteArray url =
        QStringLiteral("https://%1:%2/live").arg(host).arg(relay.port()).toLatin1();
    const HSTREAM h = BASS_StreamCreateURL(url.constData(), 0, 0x940000, nullptr, nullptr);
    // Fetched right after the attempt, before another library call can change the last error.
    const QByteArray text = BASS_ErrorGetText();
    const auto freeStream = qScopeGuard([h] { BASS_StreamFree(h); });
    if (!reason.isEmpty()) {
        QCOMPARE(h, HSTREAM(0));
        QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
        QCOMPARE(text, reason);
        // The refusal has to come during the handshake: no request may reach the server behind the
        // relay.
        QCOMPARE(server.requestCount("/live"), 0);
        return;
    }
    QVERIFY2(h, text);
    // Exactly one connection is expected. For the row by address the list holds one empty name,
    // not nothing.
    QCOMPARE(relay.serverNames(), QByteArrayList{serverName});
    QVERIFY(
        testsupport::tagList(BASS_ChannelGetTags(h, BASS_TAG_ICY)).contains("icy-name:Secure FM"));
    // The title follows the first 8000 bytes of audio, so it may not be there yet when the stream
    // is created.
    QTRY_COMPARE(QByteArray(BASS_ChannelGetTags(h, BASS_TAG_META)),
                 QByteArray("StreamTitle='Over TLS';"));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1000));
    // Only the end of the recording counts, as the sound may start late; qMax keeps the start from
    // going negative if fewer than 22050 samples came.
    const QVector<float> tail = left.mid(qMax(0, left.size() - 22050));
    // Checked before the frequency, which would mean nothing for silence.
    QVERIFY2(PulseMonitor::rms(tail) > 0.05, QByteArray::number(PulseMonitor::rms(tail)));
    QCOMPARE(PulseMonitor::dominantFrequency(tail), 440.0);
}

QTEST_GUILESS_MAIN(TestHttps)
#include "tst_https.moc"
