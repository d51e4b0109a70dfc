#include "widgets/sharedimagestyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
// Beyond this many distinct palettes something makes a new one per window
// with new colours; the list stops growing and those draw as before.
const int kMaxPalettes = 32;
} // namespace

SharedImageStyle::SharedImageStyle(const QString &pKey) : QProxyStyle(pKey) {}

QIcon SharedImageStyle::standardIcon(StandardPixmap pIcon, const QStyleOption *pOption,
                                     const QWidget *pWidget) const
{
    if (pOption || pWidget)
        return QProxyStyle::standardIcon(pIcon, pOption, pWidget);
    auto known = icons.constFind(int(pIcon));
    if (known == icons.constEnd())
        known = icons.insert(int(pIcon), QProxyStyle::standardIcon(pIcon));
    return *known;
}

void SharedImageStyle::drawPrimitive(PrimitiveElement pElement, const QStyleOption *pOption,
                                     QPainter *pPainter, const QWidget *pWidget) const
{
    if (!pOption) {
        QProxyStyle::drawPrimitive(pElement, pOption, pPainter, pWidget);
        return;
    }
    const QPalette &shared = sharedPalette(pOption->palette);
    if (shared.cacheKey() == pOption->palette.cacheKey()) {
        QProxyStyle::drawPrimitive(pElement, pOption, pPainter, pWidget);
        return;
    }
    // The option's concrete type matters to the base style, so it is copied whole
    // (on the stack: QStyleOption has no virtual destructor).
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(pOption)) {
        QStyleOptionButton copy(*button);
        copy.palette = shared;
        QProxyStyle::drawPrimitive(pElement, &copy, pPainter, pWidget);
    } else if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(pOption)) {
        QStyleOptionFrame copy(*frame);
        copy.palette = shared;
        QProxyStyle::drawPrimitive(pElement, &copy, pPainter, pWidget);
    } else {
        QProxyStyle::drawPrimitive(pElement, pOption, pPainter, pWidget);
    }
}

const QPalette &SharedImageStyle::sharedPalette(const QPalette &pPalette) const
{
    for (const QPalette &known : qAsConst(palettes)) {
        if (known.cacheKey() == pPalette.cacheKey() || known == pPalette)
            return known;
    }
    if (palettes.size() >= kMaxPalettes)
        return pPalette;
    palettes << pPalette;
    return palettes.last();
}

void useSharedImageStyle()
{
    QApplication::setStyle(new SharedImageStyle(QApplication::style()->objectName()));
}
