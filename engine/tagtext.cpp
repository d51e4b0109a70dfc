#include "engine/tagtext.h"

#include <QTextCodec>

namespace {

// Station texts are shown on one line and written as one history line: a line
// break or another control character a server sends becomes a blank.
QString oneLine(QString pText)
{
    for (QChar &c : pText) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return pText;
}

} // namespace

QString decodeTagText(const QByteArray &pBytes)
{
    QTextCodec::ConverterState state;
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(pBytes.constData(), pBytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return oneLine(text);
    return oneLine(QString::fromLatin1(pBytes));
}

QStringList tagStrings(const char *pTags)
{
    QStringList strings;
    if (!pTags)
        return strings;
    while (*pTags) {
        const QByteArray entry(pTags);
        strings << decodeTagText(entry);
        pTags += entry.size() + 1;
    }
    return strings;
}
