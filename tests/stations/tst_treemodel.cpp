/*
 * Checks how TreeModel reads, edits and saves radiolist.txt in the application folder. Before each
 * test, init() points the global AppPath at a new temporary folder; a test then writes a list
 * there or leaves it out, builds the model, which loads on construction, and compares the bytes on
 * disk after a change or an explicit save. AppPath and the file therefore have to be ready before
 * the model is built. Failed saves are provoked too, with a folder that does not exist and with a
 * full disk, to see that the tree in memory and the old file both survive.
 */
#include <csignal>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {

// A missing file and an empty one both give an empty array, so tests that care about the
// difference look at the file itself.
QByteArray readAll(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so a model built next sees all the bytes. A failing QVERIFY leaves
// just this helper: the failure is recorded, but the calling test runs on.
void writeAll(const QString &pPath, const QByteArray &pBytes)
{
    QFile file(pPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pBytes);
}

// Every row's title, depth first.
QStringList titlesOf(const TreeItem *pItem)
{
    QStringList titles;
    // The starting item's own title is left out, so a call on the root lists exactly the rows of
    // the tree.
    for (const TreeItem *child : pItem->childItems)
        titles << child->data(0).toString() << titlesOf(child);
    return titles;
}

// Calling radio() is the point, not just the check: it turns a station's packed form into a
// record.
void makeRecords(const TreeItem *pItem)
{
    for (const TreeItem *child : pItem->childItems) {
        if (!child->getIsFolder())
            QVERIFY(child->radio());
        makeRecords(child);
    }
}

// Folders and the root have no record and add nothing. Like makeRecords(), this unpacks the
// stations it visits.
int countStations(const TreeItem *pItem)
{
    int count = pItem->radio() ? 1 : 0;
    for (const TreeItem *child : pItem->childItems)
        count += countStations(child);
    return count;
}

} // namespace

class TestTreeModel : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. Resources linked in from a static library have to be
    // registered by hand, and the default list is read from them.
    void initTestCase() { Q_INIT_RESOURCE(resources); }
    void init();
    void readingRules_data();
    void readingRules();
    void defaultListInstalledOnFirstStart();
    void leftoverSavesRemoved();
    void emptyFileGivesEmptyTree();
    void unwritableFolderKeepsTree();
    void fullDiskIsReportedAndOldFileKept();
    void editingThroughModel();
    void deletedRowKeepsRecordForPlayback();

private:
    // Put together at each call, so it follows a test that changes AppPath. There is no separator
    // in between: AppPath has to end in a slash.
    QString listPath() const { return AppPath + "radiolist.txt"; }
    // Owns the folder AppPath names. Replacing it in init() deletes the previous test's folder
    // with its files.
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before each test function and again before each row of a data table, so rows
// do not see one another's files.
void TestTreeModel::init()
{
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
}

// Each row gives a file as found on disk and the file that loading and saving must make of it.
void TestTreeModel::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    QTest::addRow("round trip, empty folder kept")
        << QByteArray("Rock\n S1\tP\tu1\tu2\t\n Sub\n  S2\t\tu3\t\nJazz\n")
        << QByteArray("Rock\n S1\tP\tu1\tu2\t\n Sub\n  S2\t\tu3\t\nJazz\n");
    QTest::addRow("crlf line ends")
        << QByteArray("Rock\r\n S\tP\tu\t\r\n") << QByteArray("Rock\n S\tP\tu\t\n");
    QTest::addRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBFRock\n S\t\tu\t\n") << QByteArray("Rock\n S\t\tu\t\n");
    // The zero byte is appended as a character because a QByteArray made from a literal ends at
    // the first one. T is dropped, while U on the next line is kept.
    QTest::addRow("a NUL costs its line only")
        << QByteArray("Rock\n S\t\tu\t\n T") + '\0' + "\t\tv\t\n U\t\tw\t\n"
        << QByteArray("Rock\n S\t\tu\t\n U\t\tw\t\n");
    // The folder's name is lost with its line, not its place: its stations stay in it.
    QTest::addRow("a folder line with a NUL stays a folder")
        << QByteArray("Rock\n S\t\tu\t\nJa") + '\0' + "zz\n T\t\tv\t\n Deep\n  U\t\tw\t\n"
        << QByteArray("Rock\n S\t\tu\t\nNew folder\n T\t\tv\t\n Deep\n  U\t\tw\t\n");
    QTest::addRow("byte-order marks inside titles dropped")
        << QByteArray("Rock\n \xEF\xBB\xBFS\t\tu\t\nJa\xEF\xBB\xBFzz\n")
        << QByteArray("Rock\n S\t\tu\t\nJazz\n");
    // The line made of a space, a tab and a space counts as blank too: its tab does not make it a
    // station without a title.
    QTest::addRow("blank lines skipped")
        << QByteArray("Rock\n\n \t \n S\t\tu\t\n") << QByteArray("Rock\n S\t\tu\t\n");
    QTest::addRow("final tab missing") << QByteArray("S\t\tu") << QByteArray("S\t\tu\t\n");
    // The addresses are a, nothing, b, nothing, nothing. The gap before b keeps b in its place,
    // and the two at the end carry nothing.
    QTest::addRow("empty url kept between others, trailing ones dropped")
        << QByteArray("S\tP\ta\t\tb\t\t\t\n") << QByteArray("S\tP\ta\t\tb\t\n");
    // B, three spaces in, becomes a direct child of A and is saved with one space. C, one space
    // in, does not become its sibling but ends up at the top level beside A.
    QTest::addRow("two levels deeper nests one level")
        << QByteArray("A\n   B\t\t\n C\t\t\n") << QByteArray("A\n B\t\t\nC\t\t\n");
    QTest::addRow("indented first line goes under the root")
        << QByteArray("  X\t\tu\t\n") << QByteArray("X\t\tu\t\n");
    // A row with children cannot stay a station: S keeps its title and loses P and its address.
    QTest::addRow("station with a child becomes a folder")
        << QByteArray("S\tP\tu\t\n K\t\tv\t\n") << QByteArray("S\n K\t\tv\t\n");
    QTest::addRow("no title: taken from the address")
        << QByteArray("\thttp://h/P.pls\tS1\t\n") << QByteArray("P\thttp://h/P.pls\tS1\t\n");
    // Unlike the row above, a plain title follows the blanks here, so it moves to the front.
    QTest::addRow("blank fields before a title dropped, as always")
        << QByteArray("\t\tTitle\t\tu\t\n") << QByteArray("Title\t\tu\t\n");
    QTest::addRow("blanks around fields")
        << QByteArray(" Rock \n  S \t P \t u \t\n") << QByteArray("Rock\n S\tP\tu\t\n");
    // In UTF-8, E9 opens a three-byte sequence, but a tab follows. The byte is read as U+FFFD,
    // which is written back as EF BF BD.
    QTest::addRow("invalid utf-8 becomes a replacement character")
        << QByteArray("Caf\xE9\t\tu\t\n") << QByteArray("Caf\xEF\xBF\xBD\t\tu\t\n");
    // The literal is split because a hex escape takes in all the hex digits after it: joined, \x96
    // and 1 would be read as one escape.
    QTest::addRow("non-ascii kept") << QByteArray("Klassik\n \xC3\x96"
                                                  "1\t\tu\t\n")
                                    << QByteArray("Klassik\n \xC3\x96"
                                                  "1\t\tu\t\n");
    // Lines are read in pieces of 1 KB: a line is whole whatever its length.
    for (const int length : {1021, 1022, 1023, 1024, 5000}) {
        const QByteArray station = "S\t\thttp://h/" + QByteArray(length - 14, 'x') + '\t';
        // The short station behind it shows that the tail of a long line is not taken for a line
        // of its own.
        QTest::addRow("line of %d bytes", length + 1) << station + "\nT\t\tu\t\n"
                                                      << station + "\nT\t\tu\t\n";
        QTest::addRow("last line of %d bytes, no line end", length)
            << "T\t\tu\t\n" + station << "T\t\tu\t\n" + station + '\n';
    }
}

void TestTreeModel::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    writeAll(listPath(), file);
    TreeModel model;
    // Checks the model's indexes and signals for as long as it lives. Declared after the model, it
    // is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.saveToDisk();
    QCOMPARE(readAll(listPath()), saved);

    // Stations stay packed until used; their records say the same as the packed form.
    const QStringList titles = titlesOf(model.getItem(QModelIndex()));
    // From here on the titles and the second save come from records instead of the packed form.
    // Both must agree, or merely using a station would change the file.
    makeRecords(model.getItem(QModelIndex()));
    QCOMPARE(titlesOf(model.getItem(QModelIndex())), titles);
    model.saveToDisk();
    QCOMPARE(readAll(listPath()), saved);
}

void TestTreeModel::defaultListInstalledOnFirstStart()
{
    // init() left the folder empty, so the constructor finds no list and installs the built-in
    // one.
    TreeModel model;
    const QByteArray installed = readAll(listPath());
    QFile resource(":/radiolist.txt");
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(installed, resource.readAll()); // the writer reproduces the list byte for byte

    const TreeItem *root = model.getItem(QModelIndex());
    QCOMPARE(root->childCount(), 12);
    // The list is two levels deep: the top rows are folders, and each row inside them must be a
    // station with a first address.
    for (const TreeItem *folder : root->childItems) {
        QVERIFY2(folder->getIsFolder(), qPrintable(folder->data(0).toString()));
        for (const TreeItem *station : folder->childItems)
            QVERIFY2(station->radio() && !station->radio()->GetURL(0).isEmpty(),
                     qPrintable(station->data(0).toString()));
    }
    QCOMPARE(countStations(root), 135);
}

// A save killed before its rename leaves its temporary file: the next start removes
// it, and nothing else of the folder.
void TestTreeModel::leftoverSavesRemoved()
{
    QFile list(listPath());
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("Rock\n S\t\tu\t\n");
    list.close();
    // The pattern is the list's name, a dot and six letters or digits.
    const QStringList leftovers{"radiolist.txt.Ab3xYz", "radiolist.txt.000000"};
    // Near misses that must stay: seven characters, five characters, six with punctuation among
    // them, another file's name, and the list itself.
    const QStringList others{"radiolist.txt.keepme1", "radiolist.txt.12345", "radiolist.txt.ab-c!d",
                             "history.txt.AbCdEf", "radiolist.txt"};
    for (const QString &name : leftovers + others) {
        QFile file(AppPath + name);
        // Spares the list written above, which is also among the names to keep; an x in it would
        // spoil the row count below.
        if (!file.exists()) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    }
    TreeModel model;
    QCOMPARE(model.rowCount(), 1);
    QStringList left = QDir(AppPath).entryList(QDir::Files);
    QStringList expected = others;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestTreeModel::emptyFileGivesEmptyTree()
{
    // An empty file is a valid list without rows. Only a missing one brings in the default list.
    writeAll(listPath(), QByteArray());
    TreeModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(QFileInfo(listPath()).size(), 0);
}

void TestTreeModel::unwritableFolderKeepsTree()
{
    // The folder does not exist, so creating the file fails whatever rights the test runs with.
    AppPath = dir->path() + "/missing/folder/";
    TreeModel model;
    // The save has already failed inside the constructor, yet the spy still catches the signal: it
    // is delivered later, from the event loop that wait() runs.
    QSignalSpy failed(&model, &TreeModel::saveFailed);
    QVERIFY(failed.wait()); // installing the default list failed, and says so
    QCOMPARE(failed.at(0).at(0).toString(), AppPath + "radiolist.txt");
    QCOMPARE(model.rowCount(), 12);
    // The result tells that the title changed, not that it was saved: the save fails again here.
    QVERIFY(model.setData(model.index(0, 0), "Renamed"));
    QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString("Renamed"));
}

// Fills the application folder: a 64 KiB tmpfs mounted in a mount namespace of this
// thread where the test may mount one, else a file size limit of 64 bytes.
class FullDisk
{
public:
    // Has to be built before anything is written to the folder, because a mounted tmpfs hides the
    // files already there.
    explicit FullDisk(const QString &pFolder) : folder(pFolder)
    {
        // The steps depend on each other: a mount namespace of its own, then private propagation
        // so that the mount does not reach the rest of the system, then the tmpfs. Without the
        // privileges the chain stops early and tmpfs stays false.
        tmpfs = unshare(CLONE_NEWNS) == 0 &&
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        qInfo() << (tmpfs ? "full disk: a tmpfs" : "full disk: a file size limit");
    }
    // Unmounting has to come before the temporary folder is removed, since a mount point cannot be
    // deleted.
    ~FullDisk()
    {
        if (tmpfs)
            umount(QFile::encodeName(folder).constData());
    }
    // A copy would unmount the folder a second time.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    void fill()
    {
        if (!tmpfs) {
            getrlimit(RLIMIT_FSIZE, &old);
            struct rlimit tiny = old;
            // Lowers just the soft limit; the hard one stays, so free() can raise it again without
            // privileges.
            tiny.rlim_cur = 64;
            // Ignored before the limit is set: by default this signal ends the process, while
            // ignored it lets the write fail with "File too large".
            oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &tiny);
            return;
        }
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        // flush() is needed in the condition because QFile buffers: without it a write could
        // succeed although the disk is full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void free()
    {
        if (tmpfs) {
            QVERIFY(QFile::remove(folder + "/filler"));
        } else {
            // Undone in reverse order, so the signal is ignored for as long as the low limit
            // holds. The old values exist only after fill().
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        }
    }

private:
    QString folder;
    bool tmpfs = false;
    struct rlimit old = {};
    void (*oldHandler)(int) = nullptr;
};

void TestTreeModel::fullDiskIsReportedAndOldFileKept()
{
    FullDisk disk(dir->path());
    writeAll(listPath(), "Rock\n S\t\tu\t\n");
    TreeModel model;
    QSignalSpy failed(&model, &TreeModel::saveFailed);
    const QModelIndex rock = model.index(0, 0);
    // Rows are inserted at the top, so Folder 1999 ends up first. The lines come to about 25 KB,
    // far above the 64-byte limit and still within the tmpfs once the filler is gone.
    for (int i = 0; i < 2000; ++i) {
        QVERIFY(model.insertRows(0, 1, rock));
        // The title is set on the item, not through the model, so these rows cause no save and the
        // file stays as it was written.
        model.getItem(model.index(0, 0, rock))->setData(0, QString("Folder %1").arg(i));
    }

    disk.fill();
    // The save is tried during this call, between fill() and free(). The signal about its failure
    // arrives later, in wait().
    QVERIFY(model.setData(rock, "Rock and more"));
    disk.free();
    QVERIFY(failed.wait());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), listPath());
    const QString reason = failed.at(0).at(1).toString();
    // The tmpfs reports that no space is left, the size limit that the file is too large.
    QVERIFY2(reason.contains("space") || reason.contains("too large"), qPrintable(reason));
    QCOMPARE(readAll(listPath()), QByteArray("Rock\n S\t\tu\t\n"));
    // The failed save must also take its temporary file away.
    QCOMPARE(QDir(AppPath).entryList(QDir::Files), QStringList{"radiolist.txt"});
    QCOMPARE(model.data(rock, Qt::DisplayRole).toString(), QString("Rock and more"));

    // The next change saves the whole tree, the earlier change with it.
    QVERIFY(model.setData(model.index(0, 0, rock), "Last folder"));
    // The new title replaces Folder 1999, so Folder 1998 follows it.
    QVERIFY(readAll(listPath()).startsWith("Rock and more\n Last folder\n Folder 1998\n"));
    QTest::qWait(20);
    QCOMPARE(failed.count(), 1);
}

void TestTreeModel::editingThroughModel()
{
    writeAll(listPath(), "Rock\n S\tP\tu\t\n");
    TreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex rock = model.index(0, 0);
    const QModelIndex station = model.index(0, 0, rock);

    // The station row accepts drops, its folder Rock does not, and the invisible root has no flags
    // at all.
    QCOMPARE(model.flags(station) & Qt::ItemIsDropEnabled, Qt::ItemIsDropEnabled);
    QCOMPARE(model.flags(rock) & Qt::ItemIsDropEnabled, Qt::NoItemFlags);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Title"));

    // Titles are changed through the edit role, which is the default of setData(). Another role is
    // refused and saves nothing.
    QVERIFY(!model.setData(station, "Ignored", Qt::DisplayRole));
    QCOMPARE(readAll(listPath()), QByteArray("Rock\n S\tP\tu\t\n"));

    QSignalSpy changed(&model, &TreeModel::dataChanged);
    QVERIFY(model.setData(station, "Renamed"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.getItem(station)->radio()->StationTitle, QString("Renamed"));
    QCOMPARE(readAll(listPath()), QByteArray("Rock\n Renamed\tP\tu\t\n"));

    // Rows added or removed alone are not saved; the next save writes them.
    QVERIFY(model.insertRows(0, 1, rock));
    // Rock has two rows by now, so row 5 lies beyond its end and the call is refused.
    QVERIFY(!model.insertRows(5, 1, rock));
    // The new row went in at 0 and pushed the station to 1, so this removes the station. The row
    // left has no title of its own and is saved as New folder.
    QVERIFY(model.removeRows(1, 1, rock));
    QCOMPARE(readAll(listPath()), QByteArray("Rock\n Renamed\tP\tu\t\n"));
    model.saveToDisk();
    QCOMPARE(readAll(listPath()), QByteArray("Rock\n New folder\n"));
}

void TestTreeModel::deletedRowKeepsRecordForPlayback()
{
    writeAll(listPath(), "Rock\n Playing\t\tu\t\n Other\t\tv\t\n");
    TreeModel model;
    const QModelIndex rock = model.index(0, 0);
    // A QPointer turns null when its object is destroyed, which lets the checks below see the
    // moment of deletion.
    QPointer<RadioCL> playing = model.getItem(model.index(0, 0, rock))->radio();
    QPointer<RadioCL> other = model.getItem(model.index(1, 0, rock))->radio();
    playing->retain();
    QVERIFY(model.removeRows(0, 2, rock));
    // No event loop has run since the removal, so a record nobody else holds is deleted at once,
    // not later.
    QVERIFY(!other);
    QVERIFY(playing);
    QCOMPARE(playing->GetURL(0), QString("u"));
    // The row gave up its hold when it was removed, so this release is the last and deletes the
    // record.
    playing->release();
    QVERIFY(!playing);
}

QTEST_GUILESS_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
