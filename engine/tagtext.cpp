/*
 * Turns raw tag bytes into one-line text: tagStrings() cuts a list into entries, decodeTagText()
 * picks the encoding for each, and oneLine() flattens the result.
 */
#include "engine/tagtext.h"

#include <QTextCodec>

QString oneLine(const QString &pText)
{
    QString line;
    line.reserve(pText.size());
    bool inRun = false;
    for (const QChar c : pText) {
        const bool control = c.category() == QChar::Other_Control;
        if (!control)
            line += c;
        else if (!inRun)
            line += QLatin1Char(' ');
        inRun = control;
    }
    return line;
}

QString decodeTagText(const QByteArray &pBytes)
{
    QTextCodec::ConverterState state;
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(pBytes.constData(), pBytes.size(), &state);
    // remainingChars catches a sequence cut off at the end, which invalidChars alone would miss.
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
        // Steps over the entry and its NUL to reach the next one.
        pTags += entry.size() + 1;
    }
    return strings;
}
