/*
 * Splits INI text into lines and collects the keys and values of one section in a hash.
 * iniSectionValues tracks the current section and hands a value that starts with a quote to
 * unquote, which in turn uses escapeAt for each backslash. When unquote refuses a value, the text
 * is kept exactly as written, quotes included.
 */
#include "app/inivalues.h"

#include <QStringList>

namespace {

// Gives -1 for a character that is no hex digit, which ends the digit loop in escapeAt.
int hexValue(QChar pChar)
{
    const ushort c = pChar.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The escapes that QSettings knows inside a quoted value.
int escapeAt(const QString &pText, int pPos, QString &pOut)
{
    // pPos is the character after the backslash; the result is the position where reading goes on.
    static const char simple[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const QChar ch = pText.at(pPos);
    for (const auto &escape : simple) {
        if (ch == QLatin1Char(escape[0])) {
            pOut += QLatin1Char(escape[1]);
            return pPos + 1;
        }
    }
    int end = pPos + 1;
    uint value = 0;
    if (ch == QLatin1Char('x')) {
        // The digit run has no length limit, and the cast below keeps the low 16 bits: "\x12345"
        // gives U+2345.
        while (end < pText.size() && hexValue(pText.at(end)) >= 0)
            value = value * 16 + uint(hexValue(pText.at(end++)));
    } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('7')) {
        value = ch.unicode() - '0';
        // At most three octal digits count: "\101" is 64 + 0 + 1 = 65, the letter A.
        while (end < pText.size() && end < pPos + 3 && pText.at(end) >= QLatin1Char('0') &&
               pText.at(end) <= QLatin1Char('7'))
            value = value * 8 + (pText.at(end++).unicode() - '0');
    } else {
        return pPos + 1; // an unknown escape is dropped
    }
    pOut += QChar(ushort(value));
    return end;
}

// A value enclosed in quotes as QSettings reads it; false when more than a comment
// follows the closing quote.
bool unquote(const QString &pValue, QString &pOut)
{
    QString out;
    // Skips the opening quote, which the caller has already checked.
    int pos = 1;
    while (pos < pValue.size() && pValue.at(pos) != QLatin1Char('"')) {
        if (pValue.at(pos) == QLatin1Char('\\') && pos + 1 < pValue.size())
            pos = escapeAt(pValue, pos + 1, out);
        else
            out += pValue.at(pos++);
    }
    // The closing quote was not found.
    if (pos >= pValue.size())
        return false;
    const QString rest = pValue.mid(pos + 1).trimmed();
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(';')))
        return false;
    // Written only on success, so a refused value leaves pOut untouched.
    pOut = out;
    return true;
}

} // namespace

QHash<QString, QString> iniSectionValues(const QString &pText, const QString &pSection)
{
    QHash<QString, QString> values;
    QString section = QStringLiteral("General");
    for (QString line : pText.split(QLatin1Char('\n'))) {
        // Also removes the "\r" of a Windows line ending.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (equals <= 0 || section != pSection)
            continue;
        const QString value = line.mid(equals + 1).trimmed();
        QString unquoted;
        const bool quoted = value.startsWith(QLatin1Char('"')) && unquote(value, unquoted);
        values.insert(line.left(equals).trimmed(), quoted ? unquoted : value);
    }
    return values;
}
