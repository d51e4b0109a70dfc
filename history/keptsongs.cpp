/*
 * Keeps songs as lines of a text file and exports them. keptSongLine() and parseKeptSong() are the
 * two ends of one format: stamp, five blanks, then track, station and address with tabs between.
 * keep() appends a line, read() returns the lines with the song each one parses to, if any, and
 * remove() takes indexes into that list and writes the rest back. Errors are returned as text, and
 * an empty text means success.
 */
#include "history/keptsongs.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include "history/historylog.h"

namespace {

// The history's own time stamp, then its five blanks.
const QString kStampFormat = QStringLiteral("dd.MM.yy hh:mm");
// The length of "05.03.24 18:07"; the track starts at 14 + 5 = 19.
constexpr int kStampLength = 14;
const QLatin1String kGap("     ");

// The format splits on tabs and LFs: a tab in a title would make a fourth field, and the line
// would no longer parse.
QString oneLine(QString pText)
{
    for (QChar &c : pText) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return pText;
}

QByteArray csvField(QString pText)
{
    // A spreadsheet runs a field that starts like a formula: a title is no formula.
    if (!pText.isEmpty() && QStringLiteral("=+-@\t\r").contains(pText.at(0)))
        pText.prepend(QLatin1Char('\''));
    // Quoting comes after the apostrophe, which so ends up inside the quotes. The text A "b", c
    // becomes "A ""b"", c".
    if (pText.contains(QRegularExpression(QStringLiteral("[\",\\r\\n]"))))
        pText = QLatin1Char('"') + pText.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                QLatin1Char('"');
    return pText.toUtf8();
}

// QSaveFile replaces the old file only at commit(), so a failed write leaves it whole. After the
// break commit() fails too, and its error is returned.
QString writeLines(const QString &pFileName, const QStringList &pLines)
{
    QSaveFile out(pFileName);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    for (const QString &line : pLines) {
        if (out.write(line.toUtf8() + '\n') < 0)
            break;
    }
    if (!out.commit())
        return out.errorString();
    return QString();
}

} // namespace

QString keptSongLine(const KeptSong &pSong)
{
    return historyEntry(pSong.when, oneLine(pSong.track), false) + QLatin1Char('\t') +
           oneLine(pSong.station) + QLatin1Char('\t') + oneLine(pSong.url);
}

std::optional<KeptSong> parseKeptSong(const QString &pLine)
{
    if (pLine.size() < kStampLength + kGap.size() || pLine.midRef(kStampLength, 5) != kGap)
        return std::nullopt;
    QDateTime when = QDateTime::fromString(pLine.left(kStampLength), kStampFormat);
    if (!when.isValid())
        return std::nullopt;
    // Two digits of the year: this century's.
    if (when.date().year() < 2000)
        when = when.addYears(100);
    const QStringList fields = pLine.mid(kStampLength + kGap.size()).split(QLatin1Char('\t'));
    if (fields.size() != 3 || fields.at(0).isEmpty())
        return std::nullopt;
    return KeptSong{when, fields.at(0), fields.at(1), fields.at(2)};
}

QByteArray exportSongs(const QVector<KeptSong> &pSongs, SongExport pFormat)
{
    QByteArray out;
    if (pFormat == SongExport::Csv)
        out += "date,time,station,track,address\r\n";
    for (const KeptSong &song : pSongs) {
        if (pFormat == SongExport::Plain) {
            out += oneLine(song.track).toUtf8() + '\n';
            continue;
        }
        out += csvField(song.when.date().toString(Qt::ISODate)) + ',' +
               csvField(song.when.time().toString(QStringLiteral("HH:mm"))) + ',' +
               csvField(song.station) + ',' + csvField(song.track) + ',' + csvField(song.url) +
               "\r\n";
    }
    return out;
}

// Adds the song unless the one kept last has the same track and station; time and address don't
// count. A repeat is no error and leaves *pAdded false.
QString KeptSongs::keep(const KeptSong &pSong, bool *pAdded)
{
    *pAdded = false;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return file.errorString();
    // The song kept last: the last line of the file.
    const qint64 tail = std::min<qint64>(file.size(), 8192);
    QByteArray line = keptSongLine(pSong).toUtf8() + '\n';
    // Only the end is read: of 20000 bytes, those from 11808. Append mode still writes at the end
    // of the file, wherever this leaves the position.
    if (tail > 0 && file.seek(file.size() - tail)) {
        const QByteArray end = file.read(tail);
        // A file edited by hand may end without its LF.
        if (!end.endsWith('\n'))
            line.prepend('\n');
        const QList<QByteArray> lines = end.split('\n');
        for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
            if (line->isEmpty())
                continue;
            // The file holds the cleaned texts, hence oneLine() for the comparison. A last line
            // that doesn't parse matches nothing, and the song is added.
            const std::optional<KeptSong> last = parseKeptSong(QString::fromUtf8(*line));
            if (last && last->track == oneLine(pSong.track) &&
                last->station == oneLine(pSong.station))
                return QString();
            break;
        }
    }
    if (file.write(line) != line.size() || !file.flush())
        return file.errorString();
    *pAdded = true;
    return QString();
}

QVector<KeptSongs::Line> KeptSongs::read(QString *pError) const
{
    QVector<Line> lines;
    QFile file(fileName_);
    if (!file.exists())
        return lines;
    if (file.size() > largestFile) {
        if (pError)
            *pError = QCoreApplication::translate("KeptSongs", "%1 is larger than %2 MiB")
                          .arg(fileName_)
                          .arg(largestFile >> 20);
        return lines;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = file.errorString();
        return lines;
    }
    const QByteArray bytes = file.readAll();
    // The explicit size keeps what stands behind a NUL byte. Lines that don't parse stay in the
    // list, blank ones too, so an index is the line's place in the file.
    QStringList texts = QString::fromUtf8(bytes.constData(), bytes.size()).split(QLatin1Char('\n'));
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    lines.reserve(texts.size());
    for (const QString &text : qAsConst(texts))
        lines << Line{text, parseKeptSong(text)};
    return lines;
}

QString KeptSongs::remove(const QVector<int> &pLines)
{
    QString error;
    const QVector<Line> lines = read(&error);
    // On an error the list is empty, and writing it back would wipe the file.
    if (!error.isEmpty())
        return error;
    const QSet<int> gone(pLines.cbegin(), pLines.cend());
    QStringList kept;
    for (int i = 0; i < lines.size(); ++i) {
        if (!gone.contains(i))
            kept << lines.at(i).text;
    }
    return writeLines(fileName_, kept);
}
