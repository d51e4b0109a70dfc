// The "Find stations" dialog against the fake directory: an answer of 10,000
// stations side by side with one of 30, each in a fresh child process, once as fast
// as loopback goes and once over a link paced at 100 Mbit/s. Measures the time from
// the answer's last byte leaving the server to the rows painted, and the memory the
// dialog adds (resident after the rows are shown, and the peak).
//
//   scripts/test-env.sh build/bench/online/wavoria-bench-findstations [--runs N] [--stations N]
//
// Needs a display (Xvfb). The child mode (--child <stations> <bytes per second>) is
// internal.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <QVector>

#include "bench/stations/childmeasure.h"
#include "bench/stations/median.h"
#include "online/stationdirectory.h"
#include "tests/online/fakedirectory.h"
#include "ui/findstationsdialog.h"

namespace {

// The clock the fake directory stamps its answers with.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QtMessageHandler previousHandler = nullptr;

// The directory code traces every search; that I/O is not what is measured.
void dropDebug(QtMsgType pType, const QMessageLogContext &pContext, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        previousHandler(pType, pContext, pMessage);
}

int runChild(int pStations, const QString &pRate)
{
    previousHandler = qInstallMessageHandler(dropDebug);
    FakeDirectory fake;
    if (!fake.start({QStringLiteral("--rate"), pRate})) {
        std::fprintf(stderr, "the fake directory did not start\n");
        return 1;
    }
    StationDirectory directory(DirectoryLocation::fromConfig(true, fake.url().toString()));
    QCoreApplication::processEvents();

    const bool peakReset = resetPeakRss();
    const qint64 baseKb = procStatusKb("VmRSS");
    auto dialog = std::make_unique<FindStationsDialog>(&directory);
    dialog->show();
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("eSearch"));
    auto *table = dialog->findChild<QTableView *>(QStringLiteral("tvResults"));

    qint64 shownNs = 0;
    int rows = 0;
    // After the reset the dialog also writes its status line; then everything is painted.
    QObject::connect(table->model(), &QAbstractItemModel::modelReset, dialog.get(), [&] {
        if (table->model()->rowCount() == 0)
            return;
        QTimer::singleShot(0, dialog.get(), [&] {
            dialog->repaint();
            shownNs = monotonicNs();
            rows = table->model()->rowCount();
        });
    });
    QTimer::singleShot(200, dialog.get(), [&] {
        edit->setText(QStringLiteral("~many:%1").arg(pStations));
        QMetaObject::invokeMethod(edit, "returnPressed");
    });
    QObject::connect(&directory, &StationDirectory::searchFailed,
                     [](const QString &, const QString &pReason) {
                         std::fprintf(stderr, "search failed: %s\n", qPrintable(pReason));
                         QCoreApplication::exit(1);
                     });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (shownNs != 0 && !fake.answers(QStringLiteral("/json/stations/search")).isEmpty())
            QCoreApplication::exit(0);
    });
    poll.start(20);
    if (QCoreApplication::exec() != 0)
        return 1;

    const qint64 sentNs = qint64(
        fake.answers(QStringLiteral("/json/stations/search")).first().value("sent_ns").toDouble());
    std::printf("RESULT rows=%d ns=%lld base_kb=%lld rss_kb=%lld peak_kb=%lld reset=%d\n", rows,
                static_cast<long long>(shownNs - sentNs), static_cast<long long>(baseKb),
                static_cast<long long>(procStatusKb("VmRSS")),
                static_cast<long long>(procStatusKb("VmHWM")), peakReset ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

struct Sample
{
    int rows = 0;
    double ms = 0;
    double addedMb = 0;
    double peakMb = 0;
};

struct Case
{
    int stations = 0;
    qint64 rate = 0; // bytes per second of the fake link; 0: as fast as loopback goes
    QVector<Sample> samples;
};

bool runOnce(Case &pCase, bool &pPeakReset)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No OpenGL probing: it would load a software renderer that the dialog never uses.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    child.setProcessEnvironment(environment);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), QString::number(pCase.stations), QString::number(pCase.rate)});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "child for %d stations failed\n", pCase.stations);
        return false;
    }
    const QHash<QByteArray, qint64> values = childResult(child.readAllStandardOutput());
    if (values.isEmpty()) {
        std::fprintf(stderr, "child for %d stations printed no result\n", pCase.stations);
        return false;
    }
    Sample sample;
    sample.rows = int(values.value("rows"));
    sample.ms = values.value("ns") / 1e6;
    sample.addedMb = (values.value("rss_kb") - values.value("base_kb")) / 1024.0;
    sample.peakMb = (values.value("peak_kb") - values.value("base_kb")) / 1024.0;
    pPeakReset = pPeakReset && values.value("reset") == 1;
    if (sample.rows != pCase.stations) {
        std::fprintf(stderr, "%d rows shown, expected %d\n", sample.rows, pCase.stations);
        return false;
    }
    pCase.samples << sample;
    return true;
}

template <typename Field> double medianOf(const Case &pCase, Field pField)
{
    QVector<double> values;
    for (const Sample &sample : pCase.samples)
        values << pField(sample);
    return median(values);
}

int runParent(int pRuns, int pStations)
{
    // 100 Mbit/s: a fast home connection to the directory.
    const qint64 link = 12500000;
    Case cases[4] = {{30, 0, {}}, {pStations, 0, {}}, {30, link, {}}, {pStations, link, {}}};
    bool peakReset = true;
    // Interleaved, so drift in machine load hits every case alike.
    for (int run = 0; run < pRuns; ++run) {
        for (Case &c : cases) {
            if (!runOnce(c, peakReset))
                return 1;
        }
    }
    std::printf("Find stations: the answer's last byte sent to the rows painted, %d runs per "
                "case, each in a fresh process (medians)\n",
                pRuns);
    std::printf("%-9s %-14s %10s %14s %14s\n", "stations", "link", "shown ms", "added RSS MB",
                "peak added MB");
    double ms[4];
    double added[4];
    for (int i = 0; i < 4; ++i) {
        const Case &c = cases[i];
        ms[i] = medianOf(c, [](const Sample &s) { return s.ms; });
        added[i] = medianOf(c, [](const Sample &s) { return s.addedMb; });
        std::printf("%-9d %-14s %10.1f %14.1f %14.1f\n", c.stations,
                    c.rate ? "100 Mbit/s" : "loopback", ms[i], added[i],
                    medianOf(c, [](const Sample &s) { return s.peakMb; }));
    }
    for (int i = 0; i < 4; i += 2) {
        std::printf("ratio %d/30 over %s: time %.1fx, added RSS %.2fx\n", pStations,
                    cases[i].rate ? "100 Mbit/s" : "loopback", ms[i + 1] / ms[i],
                    added[i] > 0 ? added[i + 1] / added[i] : 0.0);
    }
    std::printf("goals for %d stations: <= 150 ms, <= 20 MB added\n", pStations);
    if (!peakReset)
        std::printf("note: VmHWM could not be reset; peaks include start-up\n");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return runChild(std::atoi(argv[2]), QString::fromLatin1(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int runs = 5;
    int stations = 10000;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--stations") && i + 1 < args.size()) {
            stations = std::max(31, args.at(++i).toInt());
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--stations N]\n", argv[0]);
            return 2;
        }
    }
    return runParent(runs, stations);
}
