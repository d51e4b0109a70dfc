// Loads a generated large station list and the compiled-in default list, each in a
// fresh child process, and compares load time, memory, and (with a display) the time
// from the process start to the first painting of the tree's rows.
//
//   wavoria-bench-stationlist [--runs N] [--stations N]
//
// The child mode (--child <case> <dir/>) is internal: it loads <dir>/radiolist.txt
// once and prints one RESULT line.

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVector>

#include "app/apppath.h"
#include "bench/stations/childmeasure.h"
#include "bench/stations/generatedlist.h"
#include "bench/stations/median.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

#include <malloc.h>

namespace {

// The parent writes two directories, each holding a list under this one name, and starts its own
// executable again once per case and run. The child points AppPath at its directory, builds a
// TreeModel there, takes its memory figures and only then shows the rows. Its RESULT line comes
// back through runOnce() as one Sample, and runParent() prints medians over the samples. The name
// has to stay the one TreeModel loads from AppPath.
const char kListName[] = "radiolist.txt";

// Started first thing in main(): the child's "start-up" begins there.
QElapsedTimer sinceStart;

// Whether a widget has painted.
class PaintWatch : public QObject
{
public:
    // Set once and never cleared, so showRows() can poll it between rounds of the event loop.
    bool painted = false;

protected:
    bool eventFilter(QObject *pObject, QEvent *pEvent) override
    {
        // A filter sees the event before the widget does, so the rows are not drawn yet here.
        // showRows() reads the clock only after processEvents() returns, when the painting is
        // done.
        if (pEvent->type() == QEvent::Paint)
            painted = true;
        // The base class returns false, which lets the event go on to the viewport; returning true
        // would swallow the painting.
        return QObject::eventFilter(pObject, pEvent);
    }
};

// Nanoseconds from the process start to the first painting of the rows, shown as the
// window shows them (sorted, folders closed); -1 without a display.
qint64 showRows(TreeModel &pModel)
{
    // main() creates a QApplication only for a child with DISPLAY set. Under a plain
    // QCoreApplication, creating a widget would abort the process.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return -1;
    // Declared before the view, so that the view is destroyed first and never outlives its model.
    TreeSortFilterProxyModel proxy;
    proxy.setSourceModel(&pModel);
    proxy.sort(0, Qt::AscendingOrder);
    QTreeView view;
    view.setModel(&proxy);
    view.resizeColumnToContents(0);
    PaintWatch watch;
    // A scroll area's contents are painted on its viewport, so a filter on the view itself would
    // miss the rows.
    view.viewport()->installEventFilter(&watch);
    view.resize(400, 600);
    view.show();
    QElapsedTimer waited;
    waited.start();
    // Gives up after 30 s if the window is never painted, well within the 300 s the parent waits
    // for the child.
    while (!watch.painted && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return watch.painted ? sinceStart.nsecsElapsed() : -1;
}

// Adds everything below pItem, at every depth, to the caller's counters, which therefore have to
// start at 0. pItem itself is not counted.
void countItems(const TreeItem *pItem, int &pStations, int &pFolders)
{
    for (const TreeItem *child : pItem->childItems) {
        if (child->getIsFolder())
            ++pFolders;
        else
            ++pStations;
        countItems(child, pStations, pFolders);
    }
}

QtMessageHandler previousHandler = nullptr;

// The model logs a few debug lines per load; their I/O is not what is measured.
void dropDebug(QtMsgType pType, const QMessageLogContext &pContext, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        previousHandler(pType, pContext, pMessage);
}

// Bytes the program holds from malloc, small blocks and mapped ones.
qint64 heapInUse()
{
    // uordblks leaves out blocks that malloc mapped separately, as it does for large ones; hblkhd
    // holds those, so the sum needs both.
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The order matters: AppPath is set before the model exists, the baselines are read before the
// load, and the load's figures are read before showRows(), whose widgets would otherwise count as
// the list's memory.
int runChild(const QString &pCase, const QString &pDir)
{
    previousHandler = qInstallMessageHandler(dropDebug);
    AppPath = pDir;
    const bool peakReset = resetPeakRss();
    // Read after the reset, so that peak minus base is what the load added, not what start-up had
    // already reached.
    const qint64 baseKb = procStatusKb("VmHWM");
    const qint64 baseRssKb = procStatusKb("VmRSS");
    const qint64 baseHeap = heapInUse();

    QElapsedTimer timer;
    timer.start();
    // The constructor does the loading, so it is all that the timer covers.
    auto model = std::make_unique<TreeModel>();
    const qint64 ns = timer.nsecsElapsed();
    const qint64 loadedNs = sinceStart.nsecsElapsed();
    const qint64 peakKb = procStatusKb("VmHWM");
    const qint64 heldKb = procStatusKb("VmRSS") - baseRssKb;
    const qint64 heapKb = (heapInUse() - baseHeap) / 1024;

    const qint64 shownNs = showRows(*model);

    int stations = 0;
    int folders = 0;
    // An invalid index stands for the root of a model. The count comes after all measurements, so
    // walking the tree does not disturb them.
    countItems(model->getItem(QModelIndex()), stations, folders);
    // runOnce() looks the values up by these key names; a key renamed only here would read as 0
    // there.
    std::printf("RESULT %s stations=%d folders=%d ns=%lld base_kb=%lld peak_kb=%lld held_kb=%lld "
                "heap_kb=%lld loaded_ns=%lld shown_ns=%lld reset=%d\n",
                qPrintable(pCase), stations, folders, static_cast<long long>(ns),
                static_cast<long long>(baseKb), static_cast<long long>(peakKb),
                static_cast<long long>(heldKb), static_cast<long long>(heapKb),
                static_cast<long long>(loadedNs), static_cast<long long>(shownNs),
                peakReset ? 1 : 0);
    // stdout is a pipe here and so fully buffered; this sends the line before the model is torn
    // down.
    std::fflush(stdout);
    return 0;
}

// True only when every byte was written and flushed, so a full disk shows up here and not as a
// short list in the child. An existing file is replaced.
bool writeFile(const QString &pPath, const QByteArray &pBytes)
{
    QFile file(pPath);
    return file.open(QIODevice::WriteOnly) && file.write(pBytes) == pBytes.size() && file.flush();
}

struct Sample
{
    int stations = 0;
    int folders = 0;
    double ms = 0;
    double peakMb = 0;
    // Peak minus baseline: 61440 KB over a base of 40960 KB gives 20 MB.
    double deltaMb = 0;
    double heldMb = 0;
    double heapMb = 0;
    // Without a display the child's -1 ns becomes -0.000001 ms, still negative, which runParent()
    // takes as not measured.
    double shownMs = 0;
};

struct Case
{
    QString name;
    // Ends in '/', because the file name is appended to it directly and the child uses it as
    // AppPath.
    QString dir;
    qint64 fileBytes = 0;
    QVector<Sample> samples;
};

// Appends exactly one sample on success and none on failure. pPeakReset can only go from true to
// false, so one failed reset in any run is remembered.
bool runOnce(Case &pCase, bool &pPeakReset)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), pCase.name, pCase.dir});
    // Also false when the child could not be started. The exit status is tested before the exit
    // code, which means nothing after a crash.
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "child for %s failed: %s\n", qPrintable(pCase.name),
                     qPrintable(child.errorString()));
        return false;
    }
    const QHash<QByteArray, qint64> values = childResult(child.readAllStandardOutput());
    if (values.isEmpty()) {
        std::fprintf(stderr, "child for %s printed no result\n", qPrintable(pCase.name));
        return false;
    }
    Sample sample;
    sample.stations = int(values.value("stations"));
    sample.folders = int(values.value("folders"));
    sample.ms = values.value("ns") / 1e6;
    sample.peakMb = values.value("peak_kb") / 1024.0;
    sample.deltaMb = (values.value("peak_kb") - values.value("base_kb")) / 1024.0;
    sample.heldMb = values.value("held_kb") / 1024.0;
    sample.heapMb = values.value("heap_kb") / 1024.0;
    sample.shownMs = values.value("shown_ns") / 1e6;
    pPeakReset = pPeakReset && values.value("reset") == 1;
    pCase.samples << sample;
    return true;
}

// pField picks one number from a Sample. runParent() gets here only after at least one successful
// run, so the list is not empty.
template <typename Field> double medianOf(const Case &pCase, Field pField)
{
    QVector<double> values;
    for (const Sample &sample : pCase.samples)
        values << pField(sample);
    return median(values);
}

int runParent(int pRuns, int pStations)
{
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary directory: %s\n", qPrintable(tmp.errorString()));
        return 1;
    }
    const QDir root(tmp.path());
    root.mkdir(QStringLiteral("default"));
    root.mkdir(QStringLiteral("large"));

    // The default list goes through the same file path as the large one, so the two
    // loads differ only in the list.
    QFile resource(QStringLiteral(":/radiolist.txt"));
    if (!resource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "default list resource missing\n");
        return 1;
    }
    const QByteArray defaultList = resource.readAll();
    const QByteArray largeList = generateList(pStations);

    Case small{QStringLiteral("default"),
               root.filePath(QStringLiteral("default")) + '/',
               defaultList.size(),
               {}};
    // 50000 stations are named "50k", 20500 "20.5k".
    Case large{QStringLiteral("%1k").arg(pStations / 1000.0),
               root.filePath(QStringLiteral("large")) + '/',
               largeList.size(),
               {}};
    if (!writeFile(small.dir + kListName, defaultList) ||
        !writeFile(large.dir + kListName, largeList)) {
        std::fprintf(stderr, "cannot write the station lists\n");
        return 1;
    }

    // Interleaved, so drift in machine load hits both cases alike.
    bool peakReset = true;
    for (int run = 0; run < pRuns; ++run) {
        // Any failed child ends the benchmark, so medians never come from a partial set of runs.
        if (!runOnce(small, peakReset) || !runOnce(large, peakReset))
            return 1;
    }
    // A list that loaded only in part would look faster and smaller than it is, so a wrong count
    // voids the comparison.
    for (const Sample &sample : qAsConst(large.samples)) {
        if (sample.stations != pStations) {
            std::fprintf(stderr, "large list loaded %d stations, expected %d\n", sample.stations,
                         pStations);
            return 1;
        }
    }

    std::printf("Station list load, %d runs per case, each in a fresh process (medians)\n", pRuns);
    std::printf("%-8s %9s %8s %9s %9s %12s %9s %9s %9s\n", "case", "stations", "folders", "file KB",
                "load ms", "peak RSS MB", "delta MB", "held MB", "heap MB");
    double ms[2];
    double peak[2];
    double delta[2];
    double held[2];
    double heap[2];
    double shown[2];
    // Index 0 is the default list and 1 the large one; every ratio below relies on that order.
    const Case *cases[] = {&small, &large};
    for (int i = 0; i < 2; ++i) {
        const Case &c = *cases[i];
        ms[i] = medianOf(c, [](const Sample &s) { return s.ms; });
        peak[i] = medianOf(c, [](const Sample &s) { return s.peakMb; });
        delta[i] = medianOf(c, [](const Sample &s) { return s.deltaMb; });
        held[i] = medianOf(c, [](const Sample &s) { return s.heldMb; });
        heap[i] = medianOf(c, [](const Sample &s) { return s.heapMb; });
        shown[i] = medianOf(c, [](const Sample &s) { return s.shownMs; });
        std::printf("%-8s %9d %8d %9.1f %9.2f %12.1f %9.2f %9.2f %9.2f\n", qPrintable(c.name),
                    c.samples.first().stations, c.samples.first().folders, c.fileBytes / 1024.0,
                    ms[i], peak[i], delta[i], held[i], heap[i]);
    }
    // What the list adds, against the size of its file: the peak while loading, the
    // resident memory still held after it, and the heap the tree keeps.
    const double fileMb = large.fileBytes / 1048576.0;
    // With a 5 MB file, a delta of 20 MB prints as 4.00x; 15 MB of heap over 50000 stations is 315
    // bytes each.
    std::printf("%s list added per file byte: peak %.2fx, held %.2fx, heap %.2fx "
                "(%.0f heap bytes per station)\n",
                qPrintable(large.name), delta[1] / fileMb, held[1] / fileMb, heap[1] / fileMb,
                heap[1] * 1048576.0 / pStations);
    if (shown[0] > 0 && shown[1] > 0)
        std::printf("start-up to shown rows: %.0f ms against %.0f ms, %.2fx\n", shown[1], shown[0],
                    shown[1] / shown[0]);
    else
        std::printf("start-up to shown rows: not measured (no display)\n");
    // A small list may load without raising the peak at all; its delta is then 0, and the ratio
    // prints as 0 instead of dividing by it.
    std::printf("ratio %s/default: load time %.0fx, peak RSS %.2fx, delta over baseline %.0fx\n",
                qPrintable(large.name), ms[1] / ms[0], peak[1] / peak[0],
                delta[0] > 0 ? delta[1] / delta[0] : 0.0);
    if (!peakReset)
        std::printf("note: VmHWM could not be reset; deltas include startup peaks\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before the application object, so that Qt's own start-up counts towards the time to
    // the shown rows.
    sinceStart.start();
    // Registers the compiled-in files, which the linker may drop from a static library otherwise;
    // runParent() opens the default list from them.
    Q_INIT_RESOURCE(resources);
    const bool child = argc == 4 && qstrcmp(argv[1], "--child") == 0;
    if (child && qEnvironmentVariableIsSet("DISPLAY")) {
        QApplication app(argc, argv);
        return runChild(app.arguments().at(2), app.arguments().at(3));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();

    if (child)
        return runChild(args.at(2), args.at(3));

    int runs = 5;
    int stations = 50000;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            // Text that is no number converts to 0 and so becomes 1 run.
            runs = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--stations") && i + 1 < args.size()) {
            stations = std::max(20, args.at(++i).toInt());
        } else {
            // An option given last without its value ends up here too.
            std::fprintf(stderr, "usage: %s [--runs N] [--stations N]\n", argv[0]);
            return 2;
        }
    }
    return runParent(runs, stations);
}
