/*
 * Keeps a few named settings for each station in a text file and offers the title encodings to
 * choose from. load() splits the file into fields by station key, the order of the keys and the
 * lines it cannot use, and encoding() only looks things up there. setEncoding() changes a copy of
 * the fields, has save() write it and takes it over only after that, so a failed write leaves the
 * memory as it was. load() has to run first, because save() refuses to work without the file name
 * it sets.
 */
#include "stations/stationextras.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include "stations/radiocl.h"

namespace {
const QString kEncoding = QStringLiteral("encoding");
// 16 MiB. load() holds the whole file in memory, so a larger one is not read.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
} // namespace

// Built at the first call and kept, so the reference stays good. The labels are only marked for
// translation; whoever shows them has to translate them in the context "RadioEdit".
const QVector<TitleEncoding> &titleEncodings()
{
    static const QVector<TitleEncoding> encodings{
        {QByteArray(), QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Automatic"))},
        {"windows-1251",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Windows-1251 (Cyrillic)"))},
        {"KOI8-R", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "KOI8-R (Cyrillic)"))},
        {"ISO-8859-2",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "ISO-8859-2 (Central European)"))},
        {"windows-1250",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Windows-1250 (Central European)"))},
        {"ISO-8859-7", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "ISO-8859-7 (Greek)"))},
        {"windows-1253",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Windows-1253 (Greek)"))},
        {"windows-1254",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Windows-1254 (Turkish)"))},
        {"ISO-8859-9", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "ISO-8859-9 (Turkish)"))},
        {"Shift_JIS", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Shift JIS (Japanese)"))},
        {"GBK", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "GBK (Chinese, simplified)"))},
        {"Big5",
         QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "Big5 (Chinese, traditional)"))},
        {"EUC-KR", QString::fromLatin1(QT_TRANSLATE_NOOP("RadioEdit", "EUC-KR (Korean)"))},
    };
    return encodings;
}

// Trimmed, so that blanks around an address do not make a second key. An empty result means that
// setEncoding() stores nothing for the station.
QString stationKey(const RadioCL &pStation)
{
    return pStation.Playlist.isEmpty() ? pStation.GetURL(0).trimmed() : pStation.Playlist.trimmed();
}

void StationExtras::load(const QString &pFileName)
{
    fileName_ = pFileName;
    // Cleared before the file is looked at, so a missing or refused file leaves nothing of one
    // loaded earlier.
    fields_.clear();
    otherLines_.clear();
    order_.clear();
    QFile file(pFileName);
    if (!file.exists())
        return;
    if (file.size() > kLargestFile || !file.open(QIODevice::ReadOnly)) {
        qDebug() << "Station settings not read:" << pFileName << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    for (const QString &line :
         QString::fromUtf8(bytes.constData(), bytes.size()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        // Comments, lines without a TAB and lines without a key are kept for save(), which writes
        // them back above the stations.
        if (line.startsWith(QLatin1Char('#')) || parts.size() < 2 || parts.at(0).isEmpty()) {
            if (!line.isEmpty())
                otherLines_ << line;
            continue;
        }
        // Two lines with the same key are merged: the later value of a name wins, and the key
        // keeps its first place in the order.
        QHash<QString, QString> &fields = fields_[parts.at(0)];
        if (!order_.contains(parts.at(0)))
            order_ << parts.at(0);
        for (int i = 1; i < parts.size(); ++i) {
            // Split at the first "=", so a value may hold more of them: "a=b=c" is the name "a"
            // with the value "b=c". A part with no name before the "=" is passed over.
            const int equals = parts.at(i).indexOf(QLatin1Char('='));
            if (equals > 0)
                fields.insert(parts.at(i).left(equals), parts.at(i).mid(equals + 1));
        }
    }
}

// An unknown station or a missing field gives the empty default, which stands for Automatic;
// value() adds no entry.
QByteArray StationExtras::encoding(const RadioCL &pStation) const
{
    return fields_.value(stationKey(pStation)).value(kEncoding).toLatin1();
}

QString StationExtras::setEncoding(const QString &pOldKey, const RadioCL &pStation,
                                   const QByteArray &pEncoding)
{
    const QString key = stationKey(pStation);
    QHash<QString, QHash<QString, QString>> fields = fields_;
    // Starts from all the fields held under the old key, so that settings other than the encoding
    // move to the new key as well.
    QHash<QString, QString> station = fields.value(pOldKey.isEmpty() ? key : pOldKey);
    if (!pOldKey.isEmpty() && pOldKey != key)
        fields.remove(pOldKey); // its addresses changed: the settings go with it
    if (pEncoding.isEmpty())
        station.remove(kEncoding);
    else
        station.insert(kEncoding, QString::fromLatin1(pEncoding));
    if (key.isEmpty())
        return QString();
    // A station without fields gets no entry: its line would be a bare key without a TAB, which
    // load() does not take for a station.
    if (station.isEmpty())
        fields.remove(key);
    else
        fields.insert(key, station);
    // Nothing changed, so the file is not written again.
    if (fields == fields_)
        return QString();
    const QString failure = save(fields);
    if (!failure.isEmpty())
        return failure;
    fields_ = fields;
    // A key stays here after its settings are gone; set again later, the station gets its old
    // place in the file.
    if (!order_.contains(key))
        order_ << key;
    return QString();
}

QString StationExtras::save(const QHash<QString, QHash<QString, QString>> &pFields) const
{
    if (fileName_.isEmpty())
        return QStringLiteral("no file");
    QSaveFile out(fileName_);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QByteArray text = "# What the player keeps about each station, by its address\n";
    for (const QString &line : otherLines_) {
        // The heading was just written and load() keeps the old one among the other lines; without
        // this test each save would add one more.
        if (!line.startsWith(QLatin1String("# What the player keeps")))
            text += line.toUtf8() + '\n';
    }
    QStringList keys = order_;
    // A key being saved for the first time is not in order_ yet and goes to the end.
    for (auto it = pFields.cbegin(); it != pFields.cend(); ++it) {
        if (!keys.contains(it.key()))
            keys << it.key();
    }
    for (const QString &key : qAsConst(keys)) {
        if (!pFields.contains(key))
            continue;
        QStringList line{key};
        const QHash<QString, QString> &fields = pFields.value(key);
        QStringList names = fields.keys();
        // QHash has no fixed order; sorting gives the same line for the same settings.
        names.sort();
        for (const QString &name : qAsConst(names))
            line << name + QLatin1Char('=') + fields.value(name);
        text += line.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    // QSaveFile replaces the old file only in commit(), so a failure before that leaves it
    // untouched.
    if (out.write(text) != text.size() || !out.commit())
        return out.errorString();
    return QString();
}
