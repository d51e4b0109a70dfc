/*
 * Tests the station tree's drag and drop import, its notice label and its selection signals
 * against a real view, filter proxy and model. A drop is delivered as synthetic events to the
 * viewport; the view then reads the playlists and reports each station by signal, and a handler
 * here logs it and inserts it through the editor. Because stations arrive after the drop has
 * returned, tests pump events until the log has the expected length. Positions come from the
 * proxy's indexes, while results are checked in the source model, so indexes are mapped between
 * the two.
 */
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "tests/stations/httptestserver.h"
#include "tests/stations/stationtreefixture.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

namespace {

QString fixture(const QString &pName)
{
    return testsupport::sourcePath(QStringLiteral("tests/data/stations/")) + pName;
}

// Delivers a drag and its drop the way the window system does, to the viewport; Qt
// hands a drop only to the widget that took the drag in.
void drop(RTreeView *pView, QMimeData *pData, const QPoint &pPos)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pPos, actions, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pView->viewport(), &enter);
    // A failing QVERIFY leaves this helper alone: the test is marked as failed, but the calling
    // test goes on.
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(pPos, actions, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pView->viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent event(pPos, actions, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pView->viewport(), &event);
    QVERIFY(event.isAccepted());
}

// Reads the source model, so rows hidden by a filter are listed as well.
QStringList titlesUnder(const TreeModel &pModel, const QModelIndex &pParent)
{
    QStringList titles;
    for (int row = 0; row < pModel.rowCount(pParent); ++row)
        titles << pModel.index(row, 0, pParent).data().toString();
    return titles;
}

} // namespace

class TestRTreeView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dropTarget_data();
    void dropTarget();
    void dropOfFilesKeepsOnlyPlaylistsInOrder();
    void dropTakesFirst32Addresses();
    void dropOfPlainTextAddsNothing();
    void dropReturnsBeforeSlowServerAnswers_data();
    void dropReturnsBeforeSlowServerAnswers();
    void failedDropSaysWhy();
    void noticeShowsInTheTreeUntilClicked();
    void dragEnterAndCurrentChangeAreReported();

private:
    std::unique_ptr<StationTreeFixture> tree;
    // Plain model indexes do not follow later row changes. Comparing a logged folder still works
    // after an insert into it, since that leaves the folder's own row where it was.
    QList<QPair<QModelIndex, RadioCL *>> added; // every AddStationSig, in order
    // Lies 3 pixels above the bottom edge, which is empty as long as the rows end higher up.
    QPoint emptySpace() const { return QPoint(5, tree->view->viewport()->height() - 3); }
    // Returns once at least pCount stations are in, or after 20 seconds at the latest. More may
    // have arrived, so tests that care about the exact number compare it themselves.
    bool waitForAdded(int pCount)
    {
        return testsupport::pumpUntil([this, pCount] { return added.count() >= pCount; }, 20000);
    }
};

void TestRTreeView::init()
{
    tree = std::make_unique<StationTreeFixture>("editor_tree.txt");
    connect(tree->view, &RTreeView::AddStationSig, tree->view,
            [this](const QModelIndex &pParent, RadioCL *pRadio) {
                // Logged before the insert, so the entry holds the parent exactly as it was
                // signalled.
                added << qMakePair(pParent, pRadio);
                tree->editor->AddStation(pParent, pRadio);
            });
    tree->window.show();
    // Row rectangles and the viewport height are used as drop positions, so the window must be
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&tree->window));
}

void TestRTreeView::cleanup()
{
    // The log refers to indexes of the tree's model, so it is emptied before the tree goes.
    added.clear();
    tree.reset();
}

// An empty target stands for the space below the rows, and an empty folder for the top level.
void TestRTreeView::dropTarget_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("folder"); // where the station lands
    QTest::addRow("on a folder") << ""
                                 << "Jazz/Sub"
                                 << "Jazz/Sub";
    QTest::addRow("on a station") << ""
                                  << "Jazz/Smooth"
                                  << "Jazz";
    QTest::addRow("on empty space") << ""
                                    << ""
                                    << "";
    // With a filter set, row numbers in the view can differ from those in the model, so a position
    // used without mapping could land in the wrong folder.
    QTest::addRow("on a row of the filtered view") << "deep"
                                                   << "Jazz/Sub/Deep"
                                                   << "Jazz/Sub";
}

void TestRTreeView::dropTarget()
{
    QFETCH(QString, filter);
    QFETCH(QString, target);
    QFETCH(QString, folder);
    tree->proxy.setFilterText(filter);
    // Has to follow the filter: a row inside a collapsed folder has no visible rectangle to drop
    // on.
    tree->view->expandAll();
    const QModelIndex targetIndex = tree->indexOf(target);
    // Stops a misspelled path from passing as a drop on empty space.
    QCOMPARE(targetIndex.isValid(), !target.isEmpty());
    const QPoint pos =
        target.isEmpty() ? emptySpace() : tree->view->visualRect(targetIndex).center();
    const QModelIndex folderIndex = tree->proxy.mapToSource(tree->indexOf(folder));

    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(fixture("comma_title.pls"))});
    drop(tree->view, data, pos);
    // Deleted before any station has been waited for, so the view must take what it needs from the
    // data during the drop itself.
    delete data;

    QVERIFY(waitForAdded(1));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).first, folderIndex);
    // value(0) yields an empty string for an empty folder, which fails the comparison instead of
    // asserting. The expected title contains a comma and must arrive uncut.
    QCOMPARE(titlesUnder(*tree->model, folderIndex).value(0),
             QStringLiteral("(#1 - 3/500) Groove Salad, ambient beats"));
}

void TestRTreeView::dropOfFilesKeepsOnlyPlaylistsInOrder()
{
    QMimeData data;
    // Four addresses, two of them usable: the text file and the empty URL are passed over without
    // stopping the playlist behind them.
    data.setUrls({QUrl::fromLocalFile(fixture("utf8_title.pls")),
                  QUrl::fromLocalFile(fixture("playlist.txt")), QUrl(),
                  QUrl::fromLocalFile(fixture("no_final_lf.m3u"))});
    drop(tree->view, &data, emptySpace());
    QVERIFY(waitForAdded(2));
    // Each new station goes first into its folder: the last one made ends up first.
    QCOMPARE(
        titlesUnder(*tree->model, {}),
        (QStringList{"no_final_lf", QString::fromUtf8("Radio \xc3\x96sterreich"), "Jazz", "Solo"}));
    QVERIFY(tree->savedList().startsWith("no_final_lf\t"));
}

void TestRTreeView::dropTakesFirst32Addresses()
{
    HttpTestServer server;
    QVERIFY(server.listen());
    QList<QUrl> urls;
    for (int i = 0; i < 40; ++i) {
        const QString path = QStringLiteral("/p%1.m3u").arg(i);
        server.routeReply(path,
                          HttpTestServer::response(200, "audio/x-mpegurl",
                                                   "http://s.example/" + QByteArray::number(i)));
        urls << server.url(path);
    }
    QMimeData data;
    data.setUrls(urls);
    drop(tree->view, &data, emptySpace());

    QVERIFY(waitForAdded(32));
    // Gives a 33rd station time to turn up; the wait above already ends at 32.
    QTest::qWait(100);
    QCOMPARE(added.count(), 32);
    // The eight surplus addresses must not even be requested, as opposed to being fetched and
    // thrown away.
    QCOMPARE(server.requestHeads.size(), 32);
    for (int i = 0; i < 32; ++i) {
        const auto *radio = added.at(i).second;
        // The n-th station must come from the n-th address, so the log shows drop order whatever
        // order the answers came in.
        QCOMPARE(radio->GetURL(0), QStringLiteral("http://s.example/%1").arg(i));
    }
    // The 2 are the fixture's own top-level rows, Jazz and Solo.
    QCOMPARE(tree->model->rowCount(), 2 + 32);
}

void TestRTreeView::dropOfPlainTextAddsNothing()
{
    QMimeData data;
    // The text spells the URL of a real playlist, but it is set as text and not as a URL list, so
    // the drop is accepted and yet imports nothing.
    data.setText(QUrl::fromLocalFile(fixture("utf8_title.pls")).toString());
    drop(tree->view, &data, tree->view->visualRect(tree->indexOf("Jazz")).center());
    // Nothing is expected to happen, so there is no condition to wait for and a fixed pause has to
    // do.
    QTest::qWait(50);
    QCOMPARE(added.count(), 0);
    QCOMPARE(tree->model->rowCount(), 2);
}

void TestRTreeView::dropReturnsBeforeSlowServerAnswers_data()
{
    QTest::addColumn<bool>("deleteFolder");
    QTest::addRow("into the folder dropped on") << false;
    QTest::addRow("to the top level when that folder went meanwhile") << true;
}

// The drop handler returns while the server still holds its answer, so the window goes
// on working; the stations arrive later, in drop order, where they were dropped.
void TestRTreeView::dropReturnsBeforeSlowServerAnswers()
{
    QFETCH(bool, deleteFolder);
    HttpTestServer server;
    QVERIFY(server.listen());
    QPointer<QTcpSocket> held;
    // Keeps the socket without answering, so the test decides when the slow reply goes out.
    server.route("/slow.m3u", [&held](QTcpSocket *pSocket, const QByteArray &) { held = pSocket; });
    server.routeReply("/fast.m3u",
                      HttpTestServer::response(200, "audio/x-mpegurl", "http://s.example/fast\n"));
    QMimeData data;
    data.setUrls({server.url("/slow.m3u"), server.url("/fast.m3u")});
    // Deep is a station, so the target is its folder, Jazz/Sub.
    drop(tree->view, &data, tree->view->visualRect(tree->indexOf("Jazz/Sub/Deep")).center());
    // Both requests arrive while the first is unanswered: downloads overlap, and just the
    // reporting is held in order.
    QVERIFY(testsupport::pumpUntil([&server] { return server.requestHeads.size() == 2; }));
    QVERIFY(held);
    QTest::qWait(100);
    QVERIFY(added.isEmpty()); // the fast answer waits for the slow one before it

    // Meanwhile the user edits the tree.
    if (deleteFolder) {
        const QModelIndex sub = tree->proxy.mapToSource(tree->indexOf("Jazz/Sub"));
        // Takes the station dropped on away together with its folder, so a target remembered as a
        // plain index would now be stale.
        QVERIFY(tree->model->removeRows(sub.row(), 1, sub.parent()));
    } else {
        tree->model->setData(tree->proxy.mapToSource(tree->indexOf("Solo")), "Renamed");
    }
    held->write(HttpTestServer::response(200, "audio/x-mpegurl", "http://s.example/slow\n"));
    // The socket closes after the pending bytes are written, so the reply still arrives whole.
    held->disconnectFromHost();
    QVERIFY(waitForAdded(2));
    QCOMPARE(added.at(0).second->GetURL(0), QStringLiteral("http://s.example/slow"));
    QCOMPARE(added.at(1).second->GetURL(0), QStringLiteral("http://s.example/fast"));
    const QModelIndex folder =
        deleteFolder ? QModelIndex() : tree->proxy.mapToSource(tree->indexOf("Jazz/Sub"));
    // Slow is inserted first and fast then goes above it, which reverses the drop order. mid(0, 2)
    // leaves out the rows that were there before.
    QCOMPARE(titlesUnder(*tree->model, folder).mid(0, 2), (QStringList{"fast", "slow"}));
    QVERIFY(tree->savedList().contains("http://s.example/slow"));
}

void TestRTreeView::failedDropSaysWhy()
{
    HttpTestServer server;
    QVERIFY(server.listen());
    QStringList messages;
    connect(tree->view, &RTreeView::importFailed, this,
            [&messages](const QString &pMessage) { messages << pMessage; });
    QMimeData data;
    // One failure of each kind: a local file that is not a playlist, and an address without a
    // route, which the server answers with 404.
    data.setUrls({QUrl::fromLocalFile(fixture("playlist.txt")), server.url("/gone.pls")});
    drop(tree->view, &data, emptySpace());
    QVERIFY(testsupport::pumpUntil([&messages] { return messages.size() == 2; }));
    QVERIFY2(messages.at(0).contains("playlist.txt") && messages.at(0).contains(".pls"),
             qPrintable(messages.at(0)));
    QVERIFY2(messages.at(1).contains("/gone.pls") && messages.at(1).contains("404"),
             qPrintable(messages.at(1)));
    QVERIFY(added.isEmpty());
    auto *notice = tree->view->findChild<QLabel *>("treeNotice");
    QVERIFY(notice && notice->isVisible());
    // The label holds one message, so the later failure replaces the earlier one.
    QCOMPARE(notice->text(), messages.at(1));
}

void TestRTreeView::noticeShowsInTheTreeUntilClicked()
{
    tree->view->showSaveFailure("/apps/radiolist.txt", "No space left on device");
    auto *notice = tree->view->findChild<QLabel *>("treeNotice");
    QVERIFY(notice && notice->isVisible());
    QVERIFY(notice->text().contains("/apps/radiolist.txt: No space left on device"));
    QVERIFY(tree->view->rect().contains(notice->geometry()));
    tree->window.resize(500, 300);
    // Retried because the notice may be fitted to the new size in a later event.
    QTRY_VERIFY(tree->view->rect().contains(notice->geometry()));
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(!notice->isVisible());
}

void TestRTreeView::dragEnterAndCurrentChangeAreReported()
{
    QMimeData data;
    // Plain text is enough for the drag to be accepted; whether it holds playlists does not matter
    // at this stage.
    data.setText("x");
    QList<const QMimeData *> entered;
    connect(tree->view, &RTreeView::changed, this,
            [&entered](const QMimeData *pData) { entered << pData; });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(entered.count(), 1);
    // Compares addresses: the signal must pass on the drag's own data object, not a copy.
    QCOMPARE(entered.value(0), &data);

    QSignalSpy current(tree->view, &RTreeView::treeSelectionChanged);
    tree->makeCurrent("Jazz");
    tree->makeCurrent("Solo");
    QCOMPARE(current.count(), 2);
    // The first argument is the new current row and the second the previous one, both as indexes
    // of the view's proxy model.
    QCOMPARE(current.at(1).at(0).value<QModelIndex>(), tree->indexOf("Solo"));
    QCOMPARE(current.at(1).at(1).value<QModelIndex>(), tree->indexOf("Jazz"));
}

QTEST_MAIN(TestRTreeView)
#include "tst_rtreeview.moc"
