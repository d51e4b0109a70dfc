#include <cstdio>
#include <optional>

#include <QApplication>
#include <QDebug>
#include <QDir>

#include "app/apppath.h"
#include "app/identity.h"
#include "app/platformsetup.h"
#include "app/singleinstance.h"
#include "engine/libraryengine.h"
#include "engine/sleeptimer.h"
#include "recording/libraryencoder.h"
#include "ui/mainwindow.h"
#include "widgets/sharedimagestyle.h"

int main(int argc, char *argv[])
{
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{if-category}%{category} %{endif}"
                                      "%{file}:%{line} %{function}: %{message}"));
    Q_INIT_RESOURCE(resources);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    const bool skippedOpenGlProbe = skipOpenGlProbe();
    QApplication app(argc, argv);
    limitImageCache();
    useSharedImageStyle();
    QApplication::setOrganizationName(identity::kOrganisationName);
    QApplication::setApplicationName(identity::kApplicationName);
    QApplication::setApplicationVersion(identity::kVersion);

    // --sleep LENGTH ("20m", "90s", "1h", "off") goes to the running copy, or
    // to this one once it runs.
    QString message = QLatin1String(identity::kWakeupMessage);
    std::optional<qint64> sleep;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString length;
        if (argument == QLatin1String("--sleep") && i + 1 < arguments.size())
            length = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--sleep=")))
            length = argument.mid(8);
        else
            continue;
        sleep = parseSleepLength(length);
        if (!sleep) {
            fprintf(stderr, "wavoria: --sleep takes a length such as 20m, 90s, 1h or off\n");
            return 2;
        }
        message = QLatin1String(identity::kSleepMessage) + length.trimmed();
    }

    SingleInstance instance;
    switch (instance.start(message, 10000)) {
    case SingleInstance::Start::Run:
        break;
    case SingleInstance::Start::Woken:
        return 0;
    case SingleInstance::Start::NoAnswer:
        // Two copies would write over each other's station list.
        fprintf(stderr, "Another copy of Wavoria is running but does not answer.\n");
        return 1;
    }

    AppPath = writableAppPath(appPathFromArgv0(argv[0], QApplication::applicationDirPath()));
    QDir().mkdir(AppPath);
    QApplication::addLibraryPath(QApplication::applicationDirPath());

    MainWindow window(createLibraryEngine(), std::make_unique<LibraryEncoder>());
    instance.setActivationWindow(&window, true);
    QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                     &MainWindow::activateMainWin);
    QApplication::setQuitOnLastWindowClosed(false);
    qDebug() << "AppPath=" << AppPath;

    window.INITDIALOG();
    if (sleep)
        window.setSleepTimer(*sleep);
    window.show();
    restorePlatformEnvironment(skippedOpenGlProbe);
    return app.exec();
}
