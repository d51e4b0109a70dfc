/*
 * Checks how the player reads its configuration file and how it picks the folders for recordings
 * and data. The file tests prepare a temporary folder of their own, read the file through
 * readPlayerConfig() and compare fields; the others call their function directly. QtTest runs
 * initTestCase() first, which works out the music folder that the default recording path is
 * compared with. Where a test method has the name of the function it checks, the call needs the
 * leading :: to reach the free function.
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
    void recordingFormat_data();
    void recordingFormat();
    void appPathFromArgv0_data();
    void appPathFromArgv0();
    void writableAppPath_data();
    void writableAppPath();
    void radioUid();

private:
    QString musicFolder;
};

void TestConfig::initTestCase()
{
    // Test mode moves the application data location away from the user's real one;
    // writableAppPath() is checked against it later.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList music = QStandardPaths::standardLocations(QStandardPaths::MusicLocation);
    // Without a known music folder the home folder stands in. The slash belongs to the value,
    // because the recording path comes back with one.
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
    // \xFC is ü in Latin-1 and not valid on its own in UTF-8, so the two names come out right only
    // when the bytes are decoded as Latin-1.
    file.write("[General]\nproxy=proxy.example\nproxyport=80a\nproxyuser=J\xFCrgen\n"
               "proxypass=s3cret\nrecpath=/tmp/M\xFCsic\n");
    file.close();

    // Static, because the handler is a plain function pointer: its lambda cannot capture, but it
    // can use a static.
    static QStringList traces;
    auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { traces << m; });
    const PlayerConfig config = readPlayerConfig(path);
    // Put back before the checks, so that messages from here on go to the previous handler and not
    // into traces.
    qInstallMessageHandler(previous);
    QVERIFY(!traces.join('\n').contains("s3cret")); // passwords are never traced
    QVERIFY(traces.join('\n').contains("Proxy= \"proxy.example\""));
    QCOMPARE(config.proxy, QString("proxy.example"));
    QCOMPARE(config.proxyPort, QString("80a")); // kept as text
    QCOMPARE(config.proxyUser, QString("Jürgen"));
    QCOMPARE(config.proxyPass, QString("s3cret"));
    QCOMPARE(config.recPath, QString("/tmp/Müsic/"));

    applyProxySettings(config);
    QCOMPARE(Proxy, QString("proxy.example"));
    QCOMPARE(ProxyPass, QString("s3cret"));
}

void TestConfig::credentialsAsWritten_data()
{
    QTest::addColumn<QByteArray>("value"); // after "proxypass="
    QTest::addColumn<QString>("password");
    QTest::addRow("comma and semicolon") << QByteArray("a,b;c") << "a,b;c";
    QTest::addRow("blanks after commas") << QByteArray(" a, b ,c ") << "a, b ,c";
    QTest::addRow("quoted") << QByteArray("\"a,b;c\"") << "a,b;c";
    // The closing quote ends the value, so the semicolon inside is text and the one after it
    // starts a comment.
    QTest::addRow("quoted, blanks kept, comment after")
        << QByteArray("\"  a;b  \" ; note") << "  a;b  ";
    QTest::addRow("quote and backslash escaped in quotes")
        << QByteArray("\"a\\\"b\\\\c\"") << "a\"b\\c";
    // Quotes count only at the start of a value; here x comes first, so the quotes and the
    // backslash stay as they are.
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
    // Lines before the first section count like those under [General], and the proxypass under
    // [Other] must not replace the real one. The proxy line loses its trailing comment, while a
    // semicolon in an unquoted password is part of it. CRLF line ends must not leave a carriage
    // return in the values.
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
    // Without the C++ escapes, C:\Rec with one backslash becomes C:\\Rec/ with two.
    QTest::addRow("backslashes doubled") << "C:\\Rec"
                                         << "C:\\\\Rec/";
}

void TestConfig::recordingPath()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    QCOMPARE(::recordingPath(configured), expected);
    QCOMPARE(::recordingPath(QString()), musicFolder);
}

void TestConfig::recordingFormat_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("original");
    // Only the word original, in either case and with blanks around it, turns the flag on; a
    // missing or unknown value means false.
    QTest::addRow("missing") << QByteArray() << false;
    QTest::addRow("mp4") << QByteArray("recformat=mp4") << false;
    QTest::addRow("original") << QByteArray("recformat=original") << true;
    QTest::addRow("case and blanks") << QByteArray("recformat= Original ") << true;
    QTest::addRow("unknown") << QByteArray("recformat=flac") << false;
}

void TestConfig::recordingFormat()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, original);
    QTemporaryDir dir;
    QFile file(dir.filePath("wavoria.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\n" + line + "\n");
    file.close();
    QCOMPARE(readPlayerConfig(file.fileName()).recOriginal, original);
}

void TestConfig::appPathFromArgv0_data()
{
    QTest::addColumn<QByteArray>("argv0");
    QTest::addColumn<QString>("expected");
    QTest::addRow("bundle") << QByteArray("/Applications/X.app/Contents/MacOS/x")
                            << "/Applications/X.app/Contents/MacOS/";
    QTest::addRow("relative") << QByteArray("./wavoria") << QDir::currentPath() + "/";
    QTest::addRow("relative, up") << QByteArray("../bin/wavoria")
                                  << QDir::cleanPath(QDir::currentPath() + "/../bin") + "/";
    QTest::addRow("root") << QByteArray("/wavoria") << "/";
    QTest::addRow("latin-1") << QByteArray("/opt/M\xFCsik/wavoria") << "/opt/Müsik/";
    // No slash in the name means no folder to take from it, so the second argument, /usr/bin, is
    // used.
    QTest::addRow("started through PATH") << QByteArray("wavoria") << "/usr/bin/";
}

void TestConfig::appPathFromArgv0()
{
    QFETCH(QByteArray, argv0);
    QFETCH(QString, expected);
    QCOMPARE(::appPathFromArgv0(argv0, "/usr/bin"), expected);
}

void TestConfig::writableAppPath_data()
{
    QTest::addColumn<QStringList>("made"); // folders under a temporary root
    QTest::addColumn<QString>("dir");      // the program's folder
    QTest::addColumn<bool>("ownFolder");
    QTest::newRow("a build folder") << QStringList{"build"} << "build/" << true;
    QTest::newRow("a folder that does not exist yet") << QStringList{} << "new/" << true;
    // The test makes these folders itself, so they can be written; the data location must still be
    // chosen, because of the installed layout alone.
    QTest::newRow("installed, also when it can be written")
        << QStringList{"usr/bin", "usr/share/wavoria"} << "usr/bin/" << false;
}

// The data files stay beside the program unless it is installed (or cannot
// be written there).
void TestConfig::writableAppPath()
{
    QFETCH(QStringList, made);
    QFETCH(QString, dir);
    QFETCH(bool, ownFolder);
    QTemporaryDir root;
    for (const QString &folder : made)
        QVERIFY(QDir(root.path()).mkpath(folder));
    const QString path = ::writableAppPath(root.filePath(dir));
    if (ownFolder)
        QCOMPARE(path, root.filePath(dir));
    else
        QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/");
}

void TestConfig::radioUid()
{
    const QString uid = makeRadioUID(12345);
    // The anchors make the pattern cover the whole id, 20 capital letters. The same number has to
    // give the same id again, and the neighbouring number another one.
    QVERIFY(QRegularExpression("^[A-Z]{20}$").match(uid).hasMatch());
    QCOMPARE(makeRadioUID(12345), uid);
    QVERIFY(makeRadioUID(12346) != uid);
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
