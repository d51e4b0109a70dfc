// wavoria-guistall URL SECONDS: the whole main window plays one station,
// started as a user does (Return on its row), while a 10 ms timer on the GUI
// thread measures how late it fires. Once the station plays, prints the
// worst and the 99th-percentile lateness over SECONDS and how many ticks
// were later than one frame (16 ms). Title changes come from outside (the
// benchmark script sets one every second at the server).
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "app/apppath.h"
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

    MainWindow window;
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

    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 measuringSince = -1;
    std::vector<qint64> lateness;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed() / 1000; // microseconds
        if (measuringSince < 0 && window.playing())
            measuringSince = now;
        if (measuringSince >= 0 && last >= 0)
            lateness.push_back(std::max<qint64>(0, now - last - 10000));
        last = now;
        if (measuringSince >= 0 && now - measuringSince >= qint64(seconds) * 1000000)
            QApplication::exit(0);
        if (measuringSince < 0 && now > 30000000)
            QApplication::exit(2); // never started playing
    });
    tick.start(10);
    const int result = QApplication::exec();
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
    return 0;
}
