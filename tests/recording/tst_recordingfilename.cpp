// Track titles to recording file names.
#include <QtTest>

#include "recording/recordingfilename.h"

class TestRecordingFileName : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void numbersTakenNames();
};

void TestRecordingFileName::names_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    const QString euro = QStringLiteral("\u20ac");               // 3 bytes
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80"); // 4 bytes, a surrogate pair
    // A name is the cleaned title, an underscore, "(n)" from the second file on, and the
    // extension. With no title only the underscore is left.
    QTest::addRow("empty") << QString() << 1 << "_.mp4";
    QTest::addRow("unsafe characters") << "a/b: c?" << 1 << "a_b_ c__.mp4";
    // Nine unsafe characters become nine underscores, and the separator makes ten.
    QTest::addRow("all of them") << "\\/|?\"<>:*" << 1 << "__________.mp4";
    QTest::addRow("second of a title") << "Song" << 2 << "Song_(2).mp4";
    // Only dots at the start are replaced, which rules out ".", ".." and hidden files. The rows
    // below show that later dots stay.
    QTest::addRow("dot dot") << ".." << 1 << "___.mp4";
    QTest::addRow("dot") << "." << 1 << "__.mp4";
    QTest::addRow("hidden") << ".hidden" << 1 << "_hidden_.mp4";
    QTest::addRow("dots inside stay") << "a..b." << 1 << "a..b._.mp4";
    QTest::addRow("path escape") << "../../etc/x" << 1 << "___.._etc_x_.mp4";
    QTest::addRow("newline") << "line\nbreak" << 1 << "line_break_.mp4";
    QTest::addRow("tab, DEL and C1") << QStringLiteral("a\tb\u007fc\u0085") << 1 << "a_b_c__.mp4";
    // 400 bytes: the title is cut so that the name takes at most 255.
    QTest::addRow("long, 3-byte characters")
        << euro.repeated(133) + "x" << 1 << euro.repeated(83) + "_.mp4";
    // The ending "_(2).mp4" takes 8 bytes and leaves 247: 82 characters of 3 bytes make 246.
    // Without a number the ending takes 5 and leaves 250, enough for 83 characters or 249 bytes.
    QTest::addRow("long, numbered")
        << euro.repeated(133) + "x" << 2 << euro.repeated(82) + "_(2).mp4";
    // 62 characters of 4 bytes make 248 of the 250 bytes left. The cut must not split a surrogate
    // pair.
    QTest::addRow("long, surrogate pairs")
        << smile.repeated(100) << 1 << smile.repeated(62) + "_.mp4";
    // 250 bytes and the 5 of "_.mp4" make exactly 255, so nothing is cut.
    QTest::addRow("exactly fits") << QString(250, 'a') << 1 << QString(250, 'a') + "_.mp4";
}

void TestRecordingFileName::names()
{
    QFETCH(QString, title);
    QFETCH(int, number);
    QFETCH(QString, name);
    const QString made =
        recordingFileName(sanitizedRecordingTitle(title), QStringLiteral(".mp4"), number);
    QCOMPARE(made, name);
    // Counts encoded bytes, not QString's UTF-16 units, because file systems limit the bytes of a
    // name.
    QVERIFY(QFile::encodeName(made).size() <= 255);
}

void TestRecordingFileName::numbersTakenNames()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const auto exists = [](const QString &path) {
        return QFileInfo::exists(path);
    };
    // Creates the file it was given, so that the next call finds the name taken. If that fails it
    // returns an empty string, which matches no expected name.
    const auto take = [&](const QString &title) {
        const QString path = uniqueRecordingPath(folder, title, QStringLiteral(".mp4"), exists);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) ? QFileInfo(path).fileName() : QString();
    };
    QCOMPARE(take(QStringLiteral("Title")), QStringLiteral("Title_.mp4"));
    QCOMPARE(take(QStringLiteral("Title")), QStringLiteral("Title_(2).mp4"));
    QCOMPARE(take(QStringLiteral("Title")), QStringLiteral("Title_(3).mp4"));
    // "a/b" and "a_b" clean to the same name, so the numbering has to look at the cleaned name and
    // not at the title.
    QCOMPARE(take(QStringLiteral("a/b")), QStringLiteral("a_b_.mp4"));
    QCOMPARE(take(QStringLiteral("a_b")), QStringLiteral("a_b_(2).mp4"));
    // Five calls, five files: none was overwritten. Hidden files are counted as well.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

QTEST_GUILESS_MAIN(TestRecordingFileName)
#include "tst_recordingfilename.moc"
