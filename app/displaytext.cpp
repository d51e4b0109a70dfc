#include "app/displaytext.h"

#include <algorithm>

namespace {

bool reorders(QChar pChar)
{
    const ushort c = pChar.unicode();
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString shownText(const QString &pText)
{
    if (std::none_of(pText.cbegin(), pText.cend(), reorders))
        return pText;
    QString out;
    out.reserve(pText.size());
    for (const QChar c : pText) {
        if (!reorders(c))
            out += c;
    }
    return out;
}

QString escapedText(const QString &pText)
{
    return shownText(pText).toHtmlEscaped();
}

QString toolTipText(const QString &pText)
{
    // Without "<" or "&" nothing looks like markup: the text stays plain.
    if (!pText.contains(QLatin1Char('<')) && !pText.contains(QLatin1Char('&')))
        return shownText(pText);
    // The paragraph tag makes the tool tip take the whole as markup, also a text
    // that holds no tag of its own.
    return QLatin1String("<p style='white-space:pre-wrap'>") + escapedText(pText) +
           QLatin1String("</p>");
}
