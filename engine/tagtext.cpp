/*
 * Turns raw tag bytes into one-line text. tagStrings() walks a list and hands each entry to
 * decodeTagText(), which tries the named codec, then UTF-8 without errors, then Windows-1251 if
 * looksLikeWindows1251() finds Cyrillic words, and last Latin-1, which has a character for every
 * byte. Each result passes through oneLine().
 */
#include "engine/tagtext.h"

#include <QTextCodec>

QString oneLine(const QString &pText)
{
    QString line;
    line.reserve(pText.size());
    bool inRun = false;
    for (const QChar c : pText) {
        // Ordinary spaces are no controls and stay: CR, LF and tab in a row give one space, but a
        // tab beside a space gives two.
        const bool control = c.category() == QChar::Other_Control;
        if (!control)
            line += c;
        else if (!inRun)
            line += QLatin1Char(' ');
        inRun = control;
    }
    return line;
}

bool looksLikeWindows1251(const QByteArray &pBytes)
{
    // Cyrillic letters of Windows-1251: А..я, and Ё ё Є є І і Ї ї Ў ў Ј ј Ѕ ѕ Ґ ґ.
    const auto cyrillic = [](unsigned char c) {
        return c >= 0xC0 ||
               QByteArrayLiteral("\xA8\xB8\xAA\xBA\xB2\xB3\xAF\xBF\xA1\xA2\xA3\xBC\xBD\xBE\xA5\xB4")
                   .contains(char(c));
    };
    int high = 0;        // letters above ASCII in all
    int wordLetters = 0; // letters of the current word
    int wordHigh = 0;    // of them above ASCII
    int cyrillicWords = 0;
    int westernWords = 0;
    const auto endWord = [&] {
        // At least two high letters and three quarters of the word: 3 of 4 passes (12 >= 12), 1 of
        // 4 is Western. A lone high letter counts for neither.
        if (wordHigh >= 2 && wordHigh * 4 >= wordLetters * 3)
            ++cyrillicWords;
        else if (wordHigh > 0 && wordLetters > wordHigh)
            ++westernWords; // an accented letter among plain ones
        wordLetters = wordHigh = 0;
    };
    for (const char byte : pBytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80 && cyrillic(c)) {
            ++high;
            ++wordLetters;
            ++wordHigh;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            ++wordLetters;
        } else {
            endWord();
        }
    }
    // The last word may have no separator behind it.
    endWord();
    return high >= 3 && cyrillicWords > 0 && cyrillicWords >= westernWords;
}

QString decodeTagText(const QByteArray &pBytes, const QByteArray &pEncoding)
{
    if (!pEncoding.isEmpty()) {
        if (QTextCodec *codec = QTextCodec::codecForName(pEncoding))
            return oneLine(codec->toUnicode(pBytes));
    }
    QTextCodec::ConverterState state;
    static QTextCodec *const utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(pBytes.constData(), pBytes.size(), &state);
    // A character cut off at the end counts in remainingChars, so such bytes are not taken as
    // UTF-8.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return oneLine(text);
    static QTextCodec *const windows1251 = QTextCodec::codecForName("windows-1251");
    if (windows1251 && looksLikeWindows1251(pBytes))
        return oneLine(windows1251->toUnicode(pBytes));
    return oneLine(QString::fromLatin1(pBytes));
}

QStringList tagStrings(const char *pTags, const QByteArray &pEncoding)
{
    QStringList strings;
    if (!pTags)
        return strings;
    // The closing empty string is the only stop; without it the walk would run past the list.
    while (*pTags) {
        const QByteArray entry(pTags);
        strings << decodeTagText(entry, pEncoding);
        pTags += entry.size() + 1;
    }
    return strings;
}
