/*
 * Turns the program's arguments into a CommandLine, and playlist files into a text message and
 * back. parseCommandLine returns at the first case that settles the outcome: a parse error, help,
 * version, then an unusable sleep length; only after these does it collect files. openMessage and
 * filesOfOpenMessage are a pair that share the kOpen prefix, and kMaxFiles limits both the parsed
 * files and those read from a message.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

#include "app/identity.h"
#include "engine/sleeptimer.h"

namespace {

const QString kOpen = QStringLiteral("Open\n");
// More than any file manager hands over at once; the rest is left out.
constexpr int kMaxFiles = 100;

// Gives the free functions below a tr() whose translation context is "CommandLine". Translations
// are looked up by that context, so renaming it loses them.
class Text
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

} // namespace

bool asksOnlyForText(int pArgc, char **pArgv)
{
    for (int i = 1; i < pArgc; ++i) {
        const QByteArray argument(pArgv[i]);
        // After "--" every argument is a file name, so "-- --help" asks for no text.
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help" || argument == "-v" ||
            argument == "--version")
            return true;
    }
    return false;
}

CommandLine parseCommandLine(const QStringList &pArguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Text::tr("Internet radio player."));
    const QCommandLineOption help(QStringList{"h", "help"}, Text::tr("Shows these options."));
    const QCommandLineOption version(QStringList{"v", "version"},
                                     Text::tr("Shows the version of the player."));
    const QCommandLineOption sleep(
        "sleep",
        Text::tr("Sets the sleep timer of the running player, or of this one once it runs: "
                 "20m, 90s, 1h, or off."),
        Text::tr("length"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(sleep);
    parser.addPositionalArgument(
        Text::tr("files"),
        Text::tr("Playlist files (.pls, .m3u, .m3u8, .xspf) to add to the station list."),
        Text::tr("[files...]"));

    CommandLine command;
    // parse() only reports, where process() would print and end the program itself; the caller
    // picks the stream and the exit code.
    if (!parser.parse(pArguments)) {
        command.outcome = CommandLine::Outcome::Refused;
        command.text = QStringLiteral("wavoria: %1\n%2\n")
                           .arg(parser.errorText(), Text::tr("Try: wavoria --help"));
        return command;
    }
    if (parser.isSet(help)) {
        command.outcome = CommandLine::Outcome::Told;
        command.text = parser.helpText();
        return command;
    }
    if (parser.isSet(version)) {
        command.outcome = CommandLine::Outcome::Told;
        command.text = QStringLiteral("%1 %2\n").arg(QLatin1String(identity::kApplicationName),
                                                     QLatin1String(identity::kVersion));
        return command;
    }
    if (parser.isSet(sleep)) {
        command.sleepText = parser.value(sleep).trimmed();
        command.sleep = parseSleepLength(command.sleepText);
        // Tests whether there is a value, not the number: "off" gives 0, which is a valid length.
        if (!command.sleep) {
            command.outcome = CommandLine::Outcome::Refused;
            command.text =
                Text::tr("wavoria: --sleep takes a length such as 20m, 90s, 1h or off\n");
            return command;
        }
    }
    for (const QString &file : parser.positionalArguments().mid(0, kMaxFiles)) {
        const QUrl url(file);
        command.files << (url.isLocalFile()
                              ? url
                              : QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    }
    return command;
}

QString openMessage(const QList<QUrl> &pFiles)
{
    QStringList lines;
    // The encoded form is plain ASCII, so Latin-1 loses nothing; a line break in a file name
    // travels as %0A.
    for (const QUrl &file : pFiles)
        lines << QString::fromLatin1(file.toEncoded());
    return kOpen + lines.join('\n');
}

QList<QUrl> filesOfOpenMessage(const QString &pMessage)
{
    QList<QUrl> files;
    // The empty list lets the caller treat the text as another kind of message.
    if (!pMessage.startsWith(kOpen))
        return files;
    const QStringList lines = pMessage.mid(kOpen.size()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(0, kMaxFiles)) {
        const QUrl url = QUrl::fromEncoded(line.toLatin1(), QUrl::StrictMode);
        // Only local files: the message comes from a copy of the same user, yet
        // nothing in it makes the player fetch from the network.
        if (url.isValid() && url.isLocalFile())
            files << url;
    }
    return files;
}
