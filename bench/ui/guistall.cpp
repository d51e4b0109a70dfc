// wavoria-guistall URL SECONDS: the whole main window plays one station,
// started as a user does (Return on its row), while a 10 ms timer on the GUI
// thread measures how late it fires. Once the station plays, prints the
// worst and the 99th-percentile lateness over SECONDS and how many ticks
// were later than one frame (16 ms). Title changes come from outside (the
// benchmark script sets one every second at the server). A plain thread that
// sleeps 10 ms at a time runs beside it over the same span: how late it wakes
// is the machine's own floor (other load on a shared machine), printed as
// "floor" for comparison.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "app/apppath.h"
#include "engine/libraryengine.h"
#include "recording/libraryencoder.h"
#include "ui/mainwindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s URL SECONDS\n", argv[0]);
        return 64;
    }
    Q_INIT_RESOURCE(resources);
    QApplication::setQuitOnLastWindowClosed(false);
    const QByteArray url = argv[1];
    const int seconds = QByteArray(argv[2]).toInt();

    QTemporaryDir dir;
    AppPath = dir.path() + '/';
    QFile list(AppPath + "radiolist.txt");
    if (!list.open(QIODevice::WriteOnly) || list.write("Bench\n Bench FM\t\t" + url + "\t\n") < 0)
        return 70;
    list.close();

    MainWindow window(createLibraryEngine(), std::make_unique<LibraryEncoder>());
    window.INITDIALOG();
    window.show();
    auto *tree = window.findChild<QTreeView *>("radioTree");
    const QModelIndex station =
        tree->model()
            ->match(tree->model()->index(0, 0), Qt::DisplayRole, "Bench FM", 1, Qt::MatchRecursive)
            .value(0);
    tree->scrollTo(station);
    tree->setCurrentIndex(station);
    tree->setFocus();
    QApplication::postEvent(tree, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));

    std::atomic<bool> measuring{false}; // set on the GUI thread once the station plays
    const bool traceLate = qEnvironmentVariableIsSet("WAVORIA_STALL_TRACE");
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 measuringSince = -1;
    std::vector<qint64> lateness;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed() / 1000; // microseconds
        if (measuringSince < 0 && window.playing()) {
            measuringSince = now;
            measuring = true;
        }
        if (measuringSince >= 0 && last >= 0) {
            lateness.push_back(std::max<qint64>(0, now - last - 10000));
            // With WAVORIA_STALL_TRACE set, each late tick goes to the trace, so
            // that the traces just before it show what held the thread.
            if (traceLate && lateness.back() > 16000)
                qDebug("guistall: tick %.1f ms late", double(lateness.back()) / 1000.0);
        }
        last = now;
        if (measuringSince >= 0 && now - measuringSince >= qint64(seconds) * 1000000)
            QApplication::exit(0);
        if (measuringSince < 0 && now > 30000000)
            QApplication::exit(2); // never started playing
    });
    tick.start(10);
    std::atomic<bool> floorRuns{true};
    std::vector<qint64> floorLateness; // only the floor thread, until joined
    std::thread floor([&] {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (floorRuns) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            const qint64 us =
                std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
            last = now;
            if (measuring)
                floorLateness.push_back(std::max<qint64>(0, us - 10000));
        }
    });
    const int result = QApplication::exec();
    floorRuns = false;
    floor.join();
    if (result != 0 || lateness.empty()) {
        std::fprintf(stderr, "guistall: the station did not play\n");
        return 2;
    }
    std::sort(lateness.begin(), lateness.end());
    const auto ms = [](qint64 us) {
        return double(us) / 1000.0;
    };
    const long late =
        long(std::count_if(lateness.begin(), lateness.end(), [](qint64 us) { return us > 16000; }));
    std::printf("gui-stall-worst-ms %.1f\n", ms(lateness.back()));
    std::printf("gui-stall-p99-ms %.1f\n", ms(lateness[lateness.size() * 99 / 100]));
    std::printf("gui-stall-ticks %zu over-16ms %ld\n", lateness.size(), late);
    if (!floorLateness.empty()) {
        std::sort(floorLateness.begin(), floorLateness.end());
        std::printf("floor-worst-ms %.1f floor-p99-ms %.1f floor-ticks %zu over-16ms %ld\n",
                    ms(floorLateness.back()), ms(floorLateness[floorLateness.size() * 99 / 100]),
                    floorLateness.size(),
                    long(std::count_if(floorLateness.begin(), floorLateness.end(),
                                       [](qint64 us) { return us > 16000; })));
    }
    return 0;
}
