/*
 * Makes a file path for a track title that is not taken yet. uniqueRecordingPath() cleans the
 * title once, then tries recordingFileName() with rising numbers until pExists says no.
 * recordingFileName() does no cleaning itself and keeps the name within a limit of bytes.
 */
#include "recording/recordingfilename.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

namespace {

// Past this number the title itself changes and the count starts again.
constexpr int lastNumber = 16777575;

// Counts bytes, not QChars: in UTF-8 "€" is one QChar but three bytes.
int encodedSize(const QString &text)
{
    return QFile::encodeName(text).size();
}

} // namespace

QString sanitizedRecordingTitle(QString pTitle)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/|?\"<>:*]"));
    pTitle.replace(unsafe, QStringLiteral("_"));
    for (QChar &c : pTitle) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // Only leading dots change, as they would hide the file on Unix: "..a.b" becomes "__a.b".
    for (int i = 0; i < pTitle.size() && pTitle.at(i) == QLatin1Char('.'); ++i)
        pTitle[i] = QLatin1Char('_');
    return pTitle;
}

QString recordingFileName(const QString &pTitle, const QString &pExtension, int pNumber,
                          int pMaxBytes)
{
    const QString suffix = pNumber < 2 ? QStringLiteral("_") + pExtension
                                       : QStringLiteral("_(%1)%2").arg(pNumber).arg(pExtension);
    // The suffix is reserved first, so that a cut never costs the number or the extension. With 20
    // bytes allowed, "_(2).mp4" takes 8 and leaves 12 for the title.
    const int budget = pMaxBytes - encodedSize(suffix);
    if (encodedSize(pTitle) <= budget)
        return pTitle + suffix;
    // Whole characters only: a surrogate pair stays together.
    int used = 0;
    int end = 0;
    while (end < pTitle.size()) {
        const int length = pTitle.at(end).isHighSurrogate() && end + 1 < pTitle.size() ? 2 : 1;
        const int bytes = encodedSize(pTitle.mid(end, length));
        if (used + bytes > budget)
            break;
        used += bytes;
        end += length;
    }
    return pTitle.left(end) + suffix;
}

QString uniqueRecordingPath(const QString &pFolder, const QString &pTitle,
                            const QString &pExtension,
                            const std::function<bool(const QString &)> &pExists)
{
    QString title = sanitizedRecordingTitle(pTitle);
    // Joined without a separator, so pFolder must end in one.
    QString path = pFolder + recordingFileName(title, pExtension, 1);
    int number = 2;
    while (pExists(path)) {
        if (number > lastNumber) {
            qDebug() << "Generating unique filename";
            title += QStringLiteral("_(%1)").arg(lastNumber + 1);
            number = 2;
        }
        path = pFolder + recordingFileName(title, pExtension, number++);
    }
    return path;
}
