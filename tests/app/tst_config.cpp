/*
 * Tests how the player's settings are read from the configuration file, and the helpers for the
 * recording path, the program's folder and the generated radio ID. Most file tests write a small
 * file into a temporary folder, read it with readPlayerConfig() and compare the fields.
 * initTestCase() runs before the other tests and works out the music folder, which two of them
 * expect as the default recording path. Slots ending in _data supply the rows for the test of the
 * same name.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/config.h"
#include "app/installationid.h"

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void missingOrEmptyFileGivesDefaults_data();
    void missingOrEmptyFileGivesDefaults();
    void readsKeysAsLatin1();
    void credentialsAsWritten_data();
    void credentialsAsWritten();
    void recordingPath_data();
    void recordingPath();
    void appPathFromArgv0_data();
    void appPathFromArgv0();
    void radioUid();

private:
    QString musicFolder;
};

void TestConfig::initTestCase()
{
    // Set before the first path is asked for, so the tests and the code they call look paths up in
    // the same mode.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
    // The home folder stands in when the system names no music folder. The slash is part of the
    // expected value.
    musicFolder = (music.isEmpty() ? QDir::homePath() : music.first()) + '/';
}

void TestConfig::missingOrEmptyFileGivesDefaults_data()
{
    QTest::addColumn<bool>("create");
    QTest::addRow("missing file") << false;
    QTest::addRow("empty file") << true;
}

void TestConfig::missingOrEmptyFileGivesDefaults()
{
    QFETCH(bool, create);
    QTemporaryDir dir;
    const QString path = dir.filePath("wavoria.cfg");
    // The unnamed QFile closes at the end of the statement and leaves a file of zero bytes.
    if (create)
        QFile(path).open(QIODevice::WriteOnly);
    const PlayerConfig config = readPlayerConfig(path);
    QVERIFY(config.proxy.isEmpty());
    QVERIFY(config.proxyPort.isEmpty());
    QVERIFY(config.proxyUser.isEmpty());
    QVERIFY(config.proxyPass.isEmpty());
    QCOMPARE(config.recPath, musicFolder);
}

void TestConfig::readsKeysAsLatin1()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wavoria.cfg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte FC is ü in Latin-1 but not valid in UTF-8, so a reader using UTF-8 would fail the
    // comparisons of user and path below.
    file.write("[General]\nproxy=proxy.example\nproxyport=80a\nproxyuser=J\xFCrgen\n"
               "proxypass=s3cret\nrecpath=/tmp/M\xFCsic\n");
    file.close();

    // Static, because the message handler is a plain function pointer: the lambda cannot capture a
    // local variable.
    static QStringList traces;
    auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { traces << m; });
    const PlayerConfig config = readPlayerConfig(path);
    // Put back before the checks, so that their own messages are not swallowed.
    qInstallMessageHandler(previous);
    QVERIFY(!traces.join('\n').contains("s3cret")); // passwords are never traced
    // The inner quotes come from QDebug, which puts them around a QString.
    QVERIFY(traces.join('\n').contains("Proxy= \"proxy.example\""));
    QCOMPARE(config.proxy, QString("proxy.example"));
    QCOMPARE(config.proxyPort, QString("80a")); // kept as text
    QCOMPARE(config.proxyUser, QString("Jürgen"));
    QCOMPARE(config.proxyPass, QString("s3cret"));
    QCOMPARE(config.recPath, QString("/tmp/Müsic/"));

    // Copies the settings into the global Proxy and ProxyPass, which are checked next.
    applyProxySettings(config);
    QCOMPARE(Proxy, QString("proxy.example"));
    QCOMPARE(ProxyPass, QString("s3cret"));
}

void TestConfig::credentialsAsWritten_data()
{
    QTest::addColumn<QByteArray>("value"); // after "proxypass="
    QTest::addColumn<QString>("password");
    QTest::addRow("comma and semicolon") << QByteArray("a,b;c") << "a,b;c";
    // Blanks at both ends go, those around the comma inside stay.
    QTest::addRow("blanks after commas") << QByteArray(" a, b ,c ") << "a, b ,c";
    QTest::addRow("quoted") << QByteArray("\"a,b;c\"") << "a,b;c";
    // Inside quotes the outer blanks and the semicolon belong to the value; after the closing
    // quote a semicolon starts a comment.
    QTest::addRow("quoted, blanks kept, comment after")
        << QByteArray("\"  a;b  \" ; note") << "  a;b  ";
    QTest::addRow("quote and backslash escaped in quotes")
        << QByteArray("\"a\\\"b\\\\c\"") << "a\"b\\c";
    QTest::addRow("quotes and backslash inside a plain value")
        << QByteArray("x\"y\"\\z") << "x\"y\"\\z";
    QTest::addRow("unclosed quote taken as written") << QByteArray("\"abc") << "\"abc";
    QTest::addRow("the README's example")
        << QByteArray("\"   my \\\"pass\\\"\\\\\"   ; a comment") << "   my \"pass\"\\";
    QTest::addRow("empty") << QByteArray("") << "";
}

// QSettings would split these at commas and cut them at semicolons.
void TestConfig::credentialsAsWritten()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, password);
    QTemporaryDir dir;
    QFile file(dir.filePath("wavoria.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Covers several rules at once: a key ahead of any section counts, a comment after the proxy
    // is cut off, CRLF line ends leave nothing in the value, and the proxypass under [Other] must
    // not replace the one under [General].
    file.write("proxy=proxy.example   ; comments still work here\n[General]\nproxyuser=u,1\r\n"
               "proxypass=" +
               value + "\r\n[Other]\nproxypass=not this one\n");
    file.close();
    const PlayerConfig config = readPlayerConfig(file.fileName());
    QCOMPARE(config.proxyPass, password);
    QCOMPARE(config.proxyUser, QString("u,1"));
    QCOMPARE(config.proxy, QString("proxy.example"));
}

void TestConfig::recordingPath_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected");
    QTest::addRow("no trailing slash") << "/srv/rec"
                                       << "/srv/rec/";
    QTest::addRow("trailing slash kept") << "/srv/rec/"
                                         << "/srv/rec/";
    // In C++ escapes: the path C:\Rec is expected to come back with two backslashes and a slash at
    // the end.
    QTest::addRow("backslashes doubled") << "C:\\Rec"
                                         << "C:\\\\Rec/";
}

void TestConfig::recordingPath()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    // The leading colons are needed, as the test slot has the same name and would hide the
    // function.
    QCOMPARE(::recordingPath(configured), expected);
    QCOMPARE(::recordingPath(QString()), musicFolder);
}

void TestConfig::appPathFromArgv0_data()
{
    QTest::addColumn<QByteArray>("argv0");
    QTest::addColumn<QString>("expected");
    QTest::addRow("bundle") << QByteArray("/Applications/X.app/Contents/MacOS/x")
                            << "/Applications/X.app/Contents/MacOS/";
    QTest::addRow("relative") << QByteArray("./wavoria") << QDir::currentPath() + "/";
    // The .. is resolved against the current folder, so the expected path holds none.
    QTest::addRow("relative, up") << QByteArray("../bin/wavoria")
                                  << QDir::cleanPath(QDir::currentPath() + "/../bin") + "/";
    QTest::addRow("root") << QByteArray("/wavoria") << "/";
    QTest::addRow("latin-1") << QByteArray("/opt/M\xFCsik/wavoria") << "/opt/Müsik/";
    // A bare name has no folder in it, so the second argument, /usr/bin in the test below, is
    // used, with a slash added.
    QTest::addRow("started through PATH") << QByteArray("wavoria") << "/usr/bin/";
}

void TestConfig::appPathFromArgv0()
{
    QFETCH(QByteArray, argv0);
    QFETCH(QString, expected);
    QCOMPARE(::appPathFromArgv0(argv0, "/usr/bin"), expected);
}

void TestConfig::radioUid()
{
    const QString uid = makeRadioUID(12345);
    // Exactly 20 capital letters. The same number must give the same ID again, and the next number
    // another one.
    QVERIFY(QRegularExpression("^[A-Z]{20}$").match(uid).hasMatch());
    QCOMPARE(makeRadioUID(12345), uid);
    QVERIFY(makeRadioUID(12346) != uid);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
