// The station list never loses a station: whatever enters the tree (through the
// model, the in-place editor, the edit dialog or a fetched playlist) reads back from
// the file exactly as it is in memory, and the older reader reads the same file alike.
#include <functional>

#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "tests/stations/modaldialog.h"
#include "tests/stations/stationtreefixture.h"

using Edit = std::function<void(StationTreeFixture &)>;
Q_DECLARE_METATYPE(Edit)

namespace {

// One line per item: "+ title" for a folder, "title | playlist | url ; url" for a
// station, indented two blanks per level.
void dumpItem(const TreeItem *pItem, const QString &pIndent, QStringList &pOut)
{
    for (const TreeItem *child : pItem->childItems) {
        const QString title = child->data(0).toString();
        if (child->radio()) {
            const RadioCL &radio = *child->radio();
            pOut << pIndent + radio.StationTitle + " | " + radio.Playlist + " | " +
                        (radio.URLs ? radio.URLs->join(" ; ") : QString());
            if (radio.StationTitle != title)
                pOut << pIndent + "!! row title differs: " + title;
        } else {
            pOut << pIndent + "+ " + title;
        }
        dumpItem(child, pIndent + "  ", pOut);
    }
}

QString dump(const TreeModel &pModel)
{
    QStringList lines;
    dumpItem(pModel.getItem(QModelIndex()), QString(), lines);
    return lines.join('\n');
}

// The reader of the versions before these rules, as it was: the text ends at the
// first NUL, every line is trimmed and split at TABs, and an item is a folder only
// when a deeper line follows it. A line without a TAB that stays a leaf is what that
// reader made of an empty folder, so it is shown as one.
QString dumpWithOlderReader(QByteArray pBytes)
{
    const int nul = pBytes.indexOf('\0');
    if (nul >= 0)
        pBytes.truncate(nul);
    if (pBytes.startsWith("\xEF\xBB\xBF"))
        pBytes.remove(0, 3);
    struct Item
    {
        QString text;
        bool tab = false;
        int depth = 0;
        bool parent = false;
    };
    QList<Item> items;
    QList<int> parents{-1};
    QList<int> indentations{0};
    QHash<int, int> lastChild; // the last item under each parent (-1: the root)
    for (const QString &line : QString::fromUtf8(pBytes).split('\n')) {
        int position = 0;
        while (position < line.size() && line.at(position) == ' ')
            ++position;
        const QString text = line.mid(position).trimmed();
        if (text.isEmpty())
            continue;
        if (position > indentations.last()) {
            if (lastChild.value(parents.last(), -1) >= 0) {
                parents << lastChild.value(parents.last());
                indentations << position;
            }
        } else {
            while (position < indentations.last()) {
                parents.pop_back();
                indentations.pop_back();
            }
        }
        if (parents.last() >= 0)
            items[parents.last()].parent = true;
        items << Item{text, line.mid(position).contains('\t'), int(parents.size()) - 1, false};
        lastChild[parents.last()] = items.size() - 1;
    }
    QStringList lines;
    for (const Item &item : items) {
        const QString indent(2 * item.depth, ' ');
        const QStringList fields = item.text.split('\t');
        if (item.parent || !item.tab)
            lines << indent + "+ " + fields.value(0);
        else
            lines << indent + fields.value(0) + " | " + fields.value(1) + " | " +
                         fields.mid(2).join(" ; ");
    }
    return lines.join('\n');
}

QModelIndex sourceOf(StationTreeFixture &pTree, const QString &pPath)
{
    return pTree.proxy.mapToSource(pTree.indexOf(pPath));
}

Edit none()
{
    return [](StationTreeFixture &) {
    };
}

// Through the model's editing API.
Edit retitle(const QString &pPath, const QString &pTitle)
{
    return [pPath, pTitle](StationTreeFixture &pTree) {
        pTree.model->setData(sourceOf(pTree, pPath), pTitle);
    };
}

// As a fetched or dropped playlist arrives: a record handed to the tree.
Edit addRecord(const QString &pFolder, const QString &pTitle, const QString &pPlaylist,
               const QStringList &pUrls)
{
    return [=](StationTreeFixture &pTree) {
        pTree.editor->AddStation(pTree.indexOf(pFolder),
                                 new RadioCL(pTitle, pPlaylist, new QStringList(pUrls)));
    };
}

// A folder nested pDepth levels deep below the top level, each through the model.
Edit nest(int pDepth)
{
    return [pDepth](StationTreeFixture &pTree) {
        QModelIndex parent;
        for (int level = 0; level <= pDepth; ++level) {
            pTree.model->insertRows(0, 1, parent);
            parent = pTree.model->index(0, 0, parent);
            pTree.model->setData(parent, QString("Level %1").arg(level));
        }
        pTree.editor->AddStation(parent, new RadioCL("Deepest", new QStringList{"http://d"}));
    };
}

// Pasted into the in-place editor of the row and committed with Return.
Edit pasteInPlace(const QString &pPath, const QString &pText)
{
    return [pPath, pText](StationTreeFixture &pTree) {
        pTree.makeCurrent(pPath);
        pTree.editor->renameRow();
        auto *editor = pTree.view->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QApplication::clipboard()->setText(pText);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(50); // the delegate commits on a queued call
    };
}

// "Add station" in pFolder: the fields pasted, then "Ok".
Edit addThroughDialog(const QString &pFolder, const QString &pTitle, const QString &pPlaylist,
                      const QString &pStreams)
{
    return [=](StationTreeFixture &pTree) {
        pTree.makeCurrent(pFolder);
        onNextModalDialog([=](QDialog *pShown) {
            QApplication::clipboard()->setText(pTitle);
            QTest::keyClick(pShown->findChild<QLineEdit *>("eRadioTitle"), Qt::Key_V,
                            Qt::ControlModifier);
            QApplication::clipboard()->setText(pPlaylist);
            QTest::keyClick(pShown->findChild<QLineEdit *>("ePlaylist"), Qt::Key_V,
                            Qt::ControlModifier);
            QApplication::clipboard()->setText(pStreams);
            QTest::keyClick(pShown->findChild<QTextEdit *>("eStreams"), Qt::Key_V,
                            Qt::ControlModifier);
            pShown->findChild<QPushButton *>("pbOk")->click();
        });
        pTree.editor->insertStation(&pTree.window);
    };
}

const QByteArray kBase = "Rock\n S\tP\tu\t\n";

} // namespace

class TestStationList : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestStationList::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    const QString base = "+ Rock\n  S | P | u";
    const QString longTitle = QString(2000, QChar(0x05D0)) + " FM"; // right-to-left letters

    // Titles that the format cannot hold.
    QTest::addRow("leading and trailing blanks in a title")
        << kBase << retitle("Rock/S", "   Spaced out  ") << "+ Rock\n  Spaced out | P | u";
    QTest::addRow("TAB, LF, CR and other controls in a title")
        << kBase
        << retitle("Rock/S", "A\tB\nC\r\nD\x01\x7f"
                             "E")
        << "+ Rock\n  A B C D E | P | u";
    QTest::addRow("leading blanks in a folder title")
        << kBase << retitle("Rock", "  Pop") << "+ Pop\n  S | P | u";
    QTest::addRow("line feed pasted into the in-place editor")
        << kBase + "Jazz\n J\t\tj\t\n"
        << pasteInPlace("Rock", "Hard\nRock") << "+ Hard Rock\n  S | P | u\n+ Jazz\n  J |  | j";
    QTest::addRow("TAB and LF in the dialog's fields")
        << kBase
        << addThroughDialog("Rock", " New\tOne ", " pls.example/a\tb.pls\n",
                            "s.example/1\t2\n\nhttp://s.example/3 \n\n")
        << "+ Rock\n  New One | http://pls.example/a b.pls | http://s.example/1 2 ;  ; "
           "http://s.example/3\n  S | P | u";
    QTest::addRow("blanks and controls in a fetched playlist's fields")
        << kBase << addRecord("Rock", "\t Fetched\n", " http://p/x.pls\r", {" http://s/1\r", ""})
        << "+ Rock\n  Fetched | http://p/x.pls | http://s/1\n  S | P | u";

    // Empty titles.
    QTest::addRow("rename to empty keeps the title") << kBase << retitle("Rock/S", "") << base;
    QTest::addRow("folder renamed to blanks keeps the title")
        << kBase << retitle("Rock", " \t ") << base;
    QTest::addRow("fetched playlist without a title: from its file name")
        << kBase << addRecord("", "", "http://h.example/lists/Chill%20Out.pls", {"http://s/1"})
        << "Chill Out | http://h.example/lists/Chill%20Out.pls | http://s/1\n" + base;
    QTest::addRow("fetched stream without a title: from its host")
        << kBase << addRecord("", " ", "", {"http://radio.example:8000/"})
        << "radio.example |  | http://radio.example:8000/\n" + base;
    QTest::addRow("older file: station written without a title")
        << QByteArray("\thttp://h/list.pls\thttp://s/1\t\n\t\thttp://s/2\t\n") << none()
        << "list | http://h/list.pls | http://s/1\n2 |  | http://s/2";

    // Empty folders.
    QTest::addRow("empty folder from the file") << kBase + "Empty\n"
                                                << none() << base + "\n+ Empty";
    QTest::addRow("new folder stays a folder") << kBase << Edit([](StationTreeFixture &pTree) {
        pTree.makeCurrent("Rock");
        pTree.editor->insertSubfolder();
    }) << "+ Rock\n  + New folder\n  S | P | u";
    QTest::addRow("older file: a station line with deeper lines is a folder")
        << QByteArray("Old\tP\tu\t\n Kid\t\tv\t\n") << none() << "+ Old\n  Kid |  | v";
    QTest::addRow("station without streams stays a station")
        << QByteArray("Bare\t\t\n") << none() << "Bare |  | ";

    // Bytes in the file.
    QTest::addRow("NUL byte costs only its line")
        << QByteArray("Rock\n S1\t\tu1\t\n S2") + '\0' + "bad\t\tu2\t\n S3\t\tu3\t\n"
        << none() << "+ Rock\n  S1 |  | u1\n  S3 |  | u3";
    QTest::addRow("CRLF line ends and a byte-order mark")
        << QByteArray("\xEF\xBB\xBFRock\r\n S\tP\tu\t\r\n Empty\r\n") << none()
        << base + "\n  + Empty";
    QTest::addRow("invalid UTF-8 kept as replacement characters")
        << QByteArray("Caf\xE9\t\tu\t\n") << none() << QString::fromUtf8("Caf\xEF\xBF\xBD |  | u");

    // Titles that always worked.
    QTest::addRow("deep nesting") << QByteArray() << nest(40) << [] {
        QStringList lines;
        for (int level = 0; level <= 40; ++level)
            lines << QString(2 * level, ' ') + "+ Level " + QString::number(level);
        lines << QString(82, ' ') + "Deepest |  | http://d";
        return lines.join('\n');
    }();
    QTest::addRow("2000-character right-to-left title")
        << kBase << retitle("Rock/S", longTitle) << "+ Rock\n  " + longTitle + " | P | u";
    // UTF-8 has no form for half a surrogate pair: the file holds what is shown.
    QTest::addRow("lone surrogate in a title")
        << kBase << retitle("Rock/S", QString(QChar(0xD800)) + "Solo" + QChar(0xDC00))
        << QString::fromUtf8("+ Rock\n  \xEF\xBF\xBDSolo\xEF\xBF\xBD | P | u");
    QTest::addRow("odd characters") << kBase << retitle("Rock/S", "|;=\"' \xF0\x9F\x93\xBB")
                                    << "+ Rock\n  |;=\"' \xF0\x9F\x93\xBB | P | u";
}

void TestStationList::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(Edit, edit);
    QFETCH(QString, expected);

    StationTreeFixture tree{ListBytes{file}};
    tree.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.window));
    edit(tree);
    QTest::qWait(20); // an in-place editor that is still open commits now
    QCOMPARE(dump(*tree.model), expected);

    tree.model->saveToDisk();
    const QByteArray saved = tree.savedList();
    TreeModel reread;
    QCOMPARE(dump(reread), expected);
    QCOMPARE(dumpWithOlderReader(saved), expected);
    QVERIFY(!saved.contains('\r') && (saved.isEmpty() || saved.endsWith('\n')));
}

QTEST_MAIN(TestStationList)
#include "tst_stationlist.moc"
