// The player's command line: options, the playlist files it is given, and the
// message that hands them to a copy that runs already.
#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct CommandLine
{
    enum class Outcome
    {
        Run,     // start (or wake the running copy)
        Told,    // --help or --version: text for standard output, then end
        Refused, // a bad command line: text for standard error, end with 2
    };
    Outcome outcome = Outcome::Run;
    QString text;
    std::optional<qint64> sleep; // --sleep LENGTH, in ms (0: off)
    QString sleepText;
    QList<QUrl> files; // playlists to add, as local file URLs
};

// --help or --version among the arguments: answered without a display.
bool asksOnlyForText(int pArgc, char **pArgv);

// pArguments as QCoreApplication::arguments() gives them (the program first).
CommandLine parseCommandLine(const QStringList &pArguments);

// "Open" and one encoded file URL a line: no path can break the message apart.
QString openMessage(const QList<QUrl> &pFiles);
// The files of such a message; none for any other message.
QList<QUrl> filesOfOpenMessage(const QString &pMessage);
