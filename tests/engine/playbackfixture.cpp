/*
 * Runs the real main window, with the library's engine and encoder, against a temporary program
 * directory and lets tests drive it through its widgets. initTestProgram() prepares the process
 * once; each create() then writes settings and files before it builds the window, and the other
 * fixture methods need that window and directory to exist. Tests act through the station tree and
 * the play button, and read results back from labels, the tray icon and history.txt. Qt messages
 * from all threads gather in one list under a mutex, which is printed when a test fails.
 * DialogWatcher listens to the window's playback controller and notes which URLs the connection
 * dialog showed.
 */
#include "tests/engine/playbackfixture.h"

#include <mutex>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeView>

#include "app/apppath.h"
#include "app/identity.h"
#include "engine/libraryengine.h"
#include "recording/libraryencoder.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

// Resource initialisers live in the global namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace playbacktest {

namespace {

// Traces come from the connection worker's and the library's threads too.
std::mutex collectedMutex; // a std::mutex: the thread sanitizer sees it
QStringList collected;     // guarded by collectedMutex

void collectTrace(QtMsgType, const QMessageLogContext &, const QString &pMessage)
{
    const std::lock_guard<std::mutex> lock(collectedMutex);
    collected << pMessage;
}

// Size and format are fixed here because images compare equal only if both match, as well as the
// pixels.
QImage iconImage(const QIcon &pIcon)
{
    return pIcon.pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void initTestProgram()
{
    initResources();
    QStandardPaths::setTestModeEnabled(true);
    // Otherwise closing a test's window, as the last one open, could end the application before
    // the next test.
    QApplication::setQuitOnLastWindowClosed(false);
    qInstallMessageHandler(collectTrace);
}

void printTracesIfFailed()
{
    // The lock is held while printing, so the lines go out through fprintf: a Qt message from here
    // would enter collectTrace() and lock the same mutex again.
    const std::lock_guard<std::mutex> lock(collectedMutex);
    if (QTest::currentTestFailed() || qEnvironmentVariableIsSet("WAVORIA_TEST_TRACES")) {
        // At most the last 300 lines: of 1000 collected, printing starts at index 700; of 120, at
        // 0.
        for (const QString &line : collected.mid(qMax(0, int(collected.size()) - 300)))
            fprintf(stderr, "  trace: %s\n", qPrintable(line));
    }
    // Cleared after a passed test too, so that the next one prints only its own traces.
    collected.clear();
}

// Returns a copy made under the lock, so a caller can walk through it while other threads go on
// logging.
QStringList traces()
{
    const std::lock_guard<std::mutex> lock(collectedMutex);
    return collected;
}

PlaybackFixture::~PlaybackFixture()
{
    destroy();
}

bool PlaybackFixture::create(const QByteArray &pStationList, const QByteArray &pConfig,
                             const QMap<QString, QByteArray> &pFiles)
{
    dir_ = std::make_unique<QTemporaryDir>();
    // The slash at the end is needed: file names are appended to AppPath directly.
    AppPath = dir_->path() + '/';
    {
        // The inner block ends the store's life, which writes the values out, before the window is
        // built. Clearing first keeps an earlier test's settings from leaking in.
        QSettings store(identity::kOrganisationName, identity::kApplicationName);
        store.clear();
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            store.setValue(it.key(), it.value());
    }
    // The two named arguments go in last and so replace entries of the same name in pFiles.
    QMap<QString, QByteArray> files = pFiles;
    files.insert(QStringLiteral("radiolist.txt"), pStationList);
    files.insert(QStringLiteral("wavoria.cfg"), pConfig);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile out(AppPath + file.key());
        if (!out.open(QIODevice::WriteOnly) || out.write(file.value()) != file.value().size())
            return false;
    }
    window_ =
        std::make_unique<MainWindow>(createLibraryEngine(), std::make_unique<LibraryEncoder>());
    window_->INITDIALOG();
    window_->show();
    return QTest::qWaitForWindowExposed(window_.get());
}

void PlaybackFixture::destroy()
{
    // The window goes first, while its directory still exists. Both resets do nothing on an empty
    // pointer, so the destructor may follow an explicit destroy().
    window_.reset();
    dir_.reset();
}

QString PlaybackFixture::appPath() const
{
    return dir_->path() + '/';
}

QModelIndex PlaybackFixture::viewIndex(const QString &pStation) const
{
    auto *tree = window_->findChild<QTreeView *>(QStringLiteral("radioTree"));
    // Searches groups at every depth and stops at the first exact hit, so of two stations with one
    // name the upper one is found. An unknown name gives an invalid index.
    const QModelIndexList found =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, pStation, 1,
                             Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void PlaybackFixture::pressPlay(const QString &pStation)
{
    auto *tree = window_->findChild<QTreeView *>(QStringLiteral("radioTree"));
    tree->setCurrentIndex(viewIndex(pStation));
    window_->findChild<QPushButton *>(QStringLiteral("pbPlay"))->click();
}

void PlaybackFixture::activate(const QString &pStation)
{
    auto *tree = window_->findChild<QTreeView *>(QStringLiteral("radioTree"));
    const QModelIndex index = viewIndex(pStation);
    // Scrolling also expands collapsed parents, so a station inside a closed group becomes visible
    // before the key press.
    tree->scrollTo(index);
    tree->setCurrentIndex(index);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
}

// Marks each line by its form: "S:" for a station, which follows an empty line and has five spaces
// after the time; "T:" for a title, which follows another entry directly and has ten. Anything
// else becomes "?:" plus the whole line, so a malformed file shows up in a comparison. A station
// on the very first line, with no empty line above, is also "?:". A file that cannot be opened
// gives an empty list.
QStringList PlaybackFixture::historyEntries() const
{
    QFile file(appPath() + QStringLiteral("history.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression entry(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d     (.*)$"));
    QStringList entries;
    bool afterEmptyLine = false;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.isEmpty()) {
            afterEmptyLine = true;
            continue;
        }
        const QRegularExpressionMatch match = entry.match(line);
        const QString text = match.captured(1);
        if (match.hasMatch() && afterEmptyLine && !text.startsWith(' '))
            entries << QStringLiteral("S:") + text;
        else if (match.hasMatch() && !afterEmptyLine && text.startsWith(QLatin1String("     ")) &&
                 !text.mid(5).startsWith(' '))
            entries << QStringLiteral("T:") + text.mid(5);
        else
            entries << QStringLiteral("?:") + line;
        afterEmptyLine = false;
    }
    return entries;
}

QString PlaybackFixture::labelText(const char *pName) const
{
    auto *label = window_->findChild<QLabel *>(QLatin1String(pName));
    // A missing label gives a marker text, which a test can tell from an empty label.
    return label ? label->text() : QStringLiteral("<no label>");
}

QString PlaybackFixture::playButtonText() const
{
    return window_->findChild<QPushButton *>(QStringLiteral("pbPlay"))->text();
}

// What the tool tip shows: it may be markup that shows a text exactly.
QString PlaybackFixture::trayToolTip() const
{
    const QString tip = window_->findChild<QSystemTrayIcon *>()->toolTip();
    if (!Qt::mightBeRichText(tip))
        return tip;
    QString shown = QTextDocumentFragment::fromHtml(tip).toPlainText();
    shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// Compares the icon's pixels with the three images: 0 is inactive, 1 active, 2 error, and -1 means
// that none matches.
int PlaybackFixture::trayState() const
{
    static const char *const images[] = {":/images/mac/wavoria_tray_inactive.png",
                                         ":/images/mac/wavoria_tray_active.png",
                                         ":/images/mac/wavoria_tray_error.png"};
    const QImage shown = iconImage(window_->findChild<QSystemTrayIcon *>()->icon());
    for (int state = 0; state < 3; ++state) {
        if (shown == iconImage(QIcon(QLatin1String(images[state]))))
            return state;
    }
    return -1;
}

DialogWatcher::DialogWatcher(MainWindow *pWindow) : window_(pWindow)
{
    PlaybackController *playback = pWindow->playback();
    // Connected after the window: its dialog already shows the new text.
    connect(playback, &PlaybackController::connectingStarted, this, [this] {
        ++dialogsShown;
        sample();
    });
    connect(playback, &PlaybackController::connectingUrl, this, &DialogWatcher::sample);
    // onTick is looked up at each tick, so a test may set it after construction. Ticks also arrive
    // while a modal dialog runs its own event loop.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTick)
            onTick();
    });
    timer_.start(10);
}

bool DialogWatcher::dialogOpen() const
{
    auto *dialog = window_->findChild<ConnectionProgress *>();
    return dialog && dialog->isVisible();
}

void DialogWatcher::sample()
{
    auto *dialog = window_->findChild<ConnectionProgress *>();
    if (!dialog)
        return;
    const QString url = dialog->findChild<QLabel *>(QStringLiteral("lURL"))->text();
    // Only repeats in a row are dropped, as both signals may sample the same text: A, A, B, A is
    // kept as A, B, A.
    if (urls.isEmpty() || urls.last() != url)
        urls << url;
}

} // namespace playbacktest
