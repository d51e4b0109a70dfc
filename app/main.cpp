/*
 * Starts the player: it reads the command line, settles which copy does the work, builds the
 * window and runs the event loop. Work for a copy that already runs goes out as a message through
 * SingleInstance; otherwise the same files and sleep length are applied to the new window here.
 * AppPath is set after that decision and before the window is built. The early ends return 0 for
 * told text or a woken copy, 1 when the other copy cannot be reached, and 2 for a refused command
 * line.
 */
#include <cstdio>

#include <QApplication>
#include <QDebug>
#include <QDir>

#include "app/apppath.h"
#include "app/commandline.h"
#include "app/identity.h"
#include "app/platformsetup.h"
#include "app/singleinstance.h"
#include "app/terminationsignals.h"
#include "app/translations.h"
#include "engine/libraryengine.h"
#include "recording/libraryencoder.h"
#include "ui/mainwindow.h"
#include "widgets/sharedimagestyle.h"

namespace {

// Must run before writableAppPath, because QStandardPaths builds the per-user data folder from the
// organisation and application names.
void nameApplication()
{
    QCoreApplication::setOrganizationName(identity::kOrganisationName);
    QCoreApplication::setApplicationName(identity::kApplicationName);
    QCoreApplication::setApplicationVersion(identity::kVersion);
}

// --help, --version or a bad command line.
int answer(const CommandLine &pCommand)
{
    const bool refused = pCommand.outcome == CommandLine::Outcome::Refused;
    // The temporary byte array lives until fputs returns, so the pointer stays valid for the call.
    fputs(pCommand.text.toLocal8Bit().constData(), refused ? stderr : stdout);
    return refused ? 2 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{if-category}%{category} %{endif}"
                                      "%{file}:%{line} %{function}: %{message}"));
    // Registers the compiled-in resources explicitly; when they come from a static library, the
    // linker could otherwise drop them.
    Q_INIT_RESOURCE(resources);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    // Without a display the toolkit would end the program before a bad
    // command line is told.
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (asksOnlyForText(argc, argv) || noDisplay) {
        // Lives only in this block: Qt allows one application object at a time, and QApplication
        // follows below. An outcome of Run falls through to the normal start.
        QCoreApplication text(argc, argv);
        nameApplication();
        installTranslations();
        const CommandLine command = parseCommandLine(QCoreApplication::arguments());
        if (command.outcome != CommandLine::Outcome::Run)
            return answer(command);
    }
    // Both calls come before QApplication, whose constructor chooses the platform plugin. Their
    // results are kept for restorePlatformEnvironment further down.
    const bool preferredWayland = preferWaylandSession();
    const bool skippedOpenGlProbe = skipOpenGlProbe();
    QApplication app(argc, argv);
    limitImageCache();
    useSharedImageStyle();
    nameApplication();
    const QString language = installTranslations();

    // QApplication has taken its own options, such as -style, out of the list by now, so the
    // parser does not refuse them.
    const CommandLine command = parseCommandLine(QApplication::arguments());
    if (command.outcome != CommandLine::Outcome::Run)
        return answer(command);
    // Files and the sleep timer go to the running copy, or to this one once it runs.
    QString message = QLatin1String(identity::kWakeupMessage);
    // The first message carries one request only, so files go before the sleep length, which
    // follows separately once the other copy has answered.
    if (!command.files.isEmpty())
        message = openMessage(command.files);
    else if (command.sleep)
        message = QLatin1String(identity::kSleepMessage) + command.sleepText;

    SingleInstance instance;
    switch (instance.start(message, 10000)) {
    case SingleInstance::Start::Run:
        break;
    case SingleInstance::Start::Woken:
        // Both files and a sleep length: the length goes after the files.
        if (!command.files.isEmpty() && command.sleep &&
            !instance.sendMessage(QLatin1String(identity::kSleepMessage) + command.sleepText,
                                  10000))
            return 1;
        return 0;
    case SingleInstance::Start::NoAnswer:
        // Two copies would write over each other's station list.
        fprintf(stderr, "Another copy of Wavoria is running but does not answer.\n");
        return 1;
    }

    AppPath = writableAppPath(appPathFromArgv0(argv[0], QApplication::applicationDirPath()));
    // Needed when writableAppPath returns a folder that does not exist yet. mkdir creates only the
    // last level.
    QDir().mkdir(AppPath);
    QApplication::addLibraryPath(QApplication::applicationDirPath());

    MainWindow window(createLibraryEngine(), std::make_unique<LibraryEncoder>());
    instance.setActivationWindow(&window, true);
    // The window is also the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                     [&window](const QString &pMessage) {
                         const QList<QUrl> files = filesOfOpenMessage(pMessage);
                         // Wake-up and sleep messages end up here, as does an open message without
                         // a usable file URL.
                         if (files.isEmpty())
                             window.activateMainWin(pMessage);
                         else
                             window.openPlaylists(files);
                     });
    // Asked to end (a logout, a kill): as the Quit button ends it.
    TerminationSignals endSignals;
    if (endSignals.install())
        QObject::connect(&endSignals, &TerminationSignals::received, &window,
                         [&window](int pSignal) {
                             qDebug() << "Ending on signal" << pSignal;
                             window.on_pbQuit_clicked();
                         });
    // Closing or hiding the last window must not end the program; it has to be quit explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
    qDebug() << "AppPath=" << AppPath;
    qDebug() << "Language:" << (language.isEmpty() ? QStringLiteral("English") : language);

    // Runs before the sleep timer, the window and the playlists below. The sleep test asks for
    // presence, so "off" (0) is passed on too.
    window.INITDIALOG();
    if (command.sleep)
        window.setSleepTimer(*command.sleep);
    window.show();
    if (!command.files.isEmpty())
        window.openPlaylists(command.files);
    restorePlatformEnvironment(skippedOpenGlProbe, preferredWayland);
    return app.exec();
}
