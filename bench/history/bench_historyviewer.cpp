// Opens the history viewer on a large and a small history file, each in a fresh
// child process, then scrolls once to the top; compares time, peak memory and the
// bytes read.
//
//   wavoria-bench-historyviewer [--runs N] [--megabytes N] [--dir FOLDER]
//
// The child mode (--child <case> <file>) is internal: it prints one RESULT line.
// Without a display the child draws off screen.

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVector>
#include <QWindow>

#include "bench/stations/median.h"
#include "history/showhistory.h"

namespace {

// A number from a "Key: value" line of a /proc/self file, or -1.
qint64 procValue(const char *pFile, const char *pKey)
{
    QFile file{QString::fromLatin1(pFile)};
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(pKey) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets VmHWM to the current RSS, so that start-up peaks do not hide the viewer's.
bool resetPeakRss()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

qint64 bytesRead()
{
    return procValue("/proc/self/io", "rchar");
}

// Shows the widget and runs the event loop until it is on screen and painted.
void showAndWait(QWidget *pWidget)
{
    pWidget->show();
    QElapsedTimer deadline;
    deadline.start();
    while (!(pWidget->windowHandle() && pWidget->windowHandle()->isExposed()) &&
           deadline.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

void dropDebug(QtMsgType pType, const QMessageLogContext &, const QString &pMessage)
{
    if (pType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(pMessage));
}

int runChild(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The viewer draws no OpenGL; probing for it would load a software renderer.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    qInstallMessageHandler(dropDebug);
    const QStringList args = QApplication::arguments();
    // Qt's own first-use costs (fonts, style, cursors) land before the measured part.
    {
        QTextEdit warmUp;
        warmUp.setPlainText(QStringLiteral("warm up"));
        showAndWait(&warmUp);
        // The wait cursor of a block load comes from the cursor theme on first use.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        QApplication::restoreOverrideCursor();
    }
    QApplication::processEvents();
    const bool reset = resetPeakRss();
    const qint64 baseKb = procValue("/proc/self/status", "VmHWM");

    QElapsedTimer timer;
    qint64 read = bytesRead();
    timer.start();
    ShowHistory viewer(args.at(3));
    showAndWait(&viewer);
    const qint64 openNs = timer.nsecsElapsed();
    const qint64 openRead = bytesRead() - read;
    const qint64 openPeakKb = procValue("/proc/self/status", "VmHWM");
    auto *edit = viewer.findChild<QTextEdit *>();
    const int shownOpen = edit->toPlainText().size();

    read = bytesRead();
    timer.restart();
    edit->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QApplication::processEvents();
    const qint64 scrollNs = timer.nsecsElapsed();
    const qint64 scrollRead = bytesRead() - read;
    const qint64 peakKb = procValue("/proc/self/status", "VmHWM");
    const int shownScroll = edit->toPlainText().size();

    std::printf("RESULT %s open_ns=%lld scroll_ns=%lld base_kb=%lld open_peak_kb=%lld peak_kb=%lld "
                "open_read=%lld scroll_read=%lld shown_open=%d shown_scroll=%d reset=%d\n",
                qPrintable(args.at(2)), static_cast<long long>(openNs),
                static_cast<long long>(scrollNs), static_cast<long long>(baseKb),
                static_cast<long long>(openPeakKb), static_cast<long long>(peakKb),
                static_cast<long long>(openRead), static_cast<long long>(scrollRead), shownOpen,
                shownScroll, reset ? 1 : 0);
    return 0;
}

// History lines as the player writes them, pBytes of them.
bool writeHistory(const QString &pPath, qint64 pBytes)
{
    QByteArray chunk;
    for (int n = 0; chunk.size() < 1024 * 1024; ++n) {
        chunk += n % 12 == 0
                     ? "\n03.07.14 09:05     Radio Caf\xC3\xA9 " + QByteArray::number(n) + '\n'
                     : "03.07.14 09:05          Artist " + QByteArray::number(n) +
                           " \xE2\x80\x93 Song title\n";
    }
    QFile file(pPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qint64 left = pBytes; left > 0; left -= chunk.size()) {
        const qint64 size = std::min<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), size) != size)
            return false;
    }
    return file.flush();
}

struct Case
{
    QString name;
    QString file;
    QVector<QHash<QByteArray, qint64>> results;
    double median(const char *pKey, double pScale = 1) const
    {
        QVector<double> values;
        for (const auto &result : results)
            values << result.value(pKey) / pScale;
        return ::median(values);
    }
};

bool runOnce(Case &pCase)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), pCase.name, pCase.file});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "child for %s failed\n", qPrintable(pCase.name));
        return false;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        QHash<QByteArray, qint64> values;
        for (const QByteArray &field : line.split(' ')) {
            const int eq = field.indexOf('=');
            if (eq > 0)
                values.insert(field.left(eq), field.mid(eq + 1).toLongLong());
        }
        pCase.results << values;
        return true;
    }
    std::fprintf(stderr, "child for %s printed no result\n", qPrintable(pCase.name));
    return false;
}

int runParent(int pRuns, qint64 pLargeBytes, const QString &pDir)
{
    QTemporaryDir tmp(pDir.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-history-XXXXXX")
                                     : pDir + QStringLiteral("/bench-history-XXXXXX"));
    // The 1 KB history is shown whole and a scroll finds nothing older. The 21 KB one
    // does the same work as the large one (a full block on opening and on the scroll),
    // so the two differ only in the file's size.
    const qint64 sizes[] = {1024, 21 * 1024, pLargeBytes};
    const QString names[] = {QStringLiteral("1KB"), QStringLiteral("21KB"),
                             QStringLiteral("%1MB").arg(pLargeBytes >> 20)};
    QVector<Case> cases;
    for (int i = 0; i < 3; ++i) {
        cases.append({names[i], tmp.filePath(names[i] + QStringLiteral(".txt")), {}});
        if (!tmp.isValid() || !writeHistory(cases.last().file, sizes[i])) {
            std::fprintf(stderr, "cannot write the history files\n");
            return 1;
        }
    }
    // Interleaved, so drift in machine load hits every case alike.
    for (int run = 0; run < pRuns; ++run) {
        for (Case &c : cases) {
            if (!runOnce(c))
                return 1;
        }
    }

    std::printf("History viewer, %d runs per case, each in a fresh process (medians)\n", pRuns);
    std::printf("%-8s %9s %10s %12s %10s %10s %12s %8s\n", "case", "open ms", "scroll ms",
                "peak RSS MB", "delta MB", "read open", "read scroll", "chars");
    QVector<double> open, scroll, peak, delta;
    for (const Case &c : qAsConst(cases)) {
        open << c.median("open_ns", 1e6);
        scroll << c.median("scroll_ns", 1e6);
        peak << c.median("peak_kb", 1024);
        QVector<double> deltas;
        for (const auto &result : c.results)
            deltas << (result.value("peak_kb") - result.value("base_kb")) / 1024.0;
        delta << median(deltas);
        std::printf("%-8s %9.2f %10.2f %12.1f %10.2f %10.0f %12.0f %8.0f\n", qPrintable(c.name),
                    open.last(), scroll.last(), peak.last(), delta.last(), c.median("open_read"),
                    c.median("scroll_read"), c.median("shown_scroll"));
    }
    for (int base = 0; base < 2; ++base) {
        std::printf("ratio %s/%s: open time %.2fx, scroll time %.2fx, peak RSS %.2fx, "
                    "delta over baseline %.2fx\n",
                    qPrintable(names[2]), qPrintable(names[base]), open[2] / open[base],
                    scroll[2] / scroll[base], peak[2] / peak[base],
                    delta[base] > 0 ? delta[2] / delta[base] : 0.0);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int runs = 5;
    qint64 megabytes = 1024;
    QString dir;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--megabytes") && i + 1 < args.size()) {
            megabytes = std::max(1, args.at(++i).toInt());
        } else if (args.at(i) == QLatin1String("--dir") && i + 1 < args.size()) {
            dir = args.at(++i);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--megabytes N] [--dir FOLDER]\n", argv[0]);
            return 2;
        }
    }
    return runParent(runs, megabytes << 20, dir);
}
