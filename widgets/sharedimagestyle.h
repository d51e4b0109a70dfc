// The application's style, drawing through the shared image cache so that a new
// window with the same colours and icons adds no new cached images.
#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QProxyStyle>

// Every tray message on an old-style tray is a new balloon window: its close
// button gets a new standard icon and a palette of its own, so the style
// caches the button's frame and icon images anew for every title. Here
// standard icons asked for without a widget are made once, and palettes equal
// in every colour draw with one shared palette, so they share their cache
// entries. Main thread only (the GUI thread).
class SharedImageStyle : public QProxyStyle
{
public:
    // pKey names the style to draw with, as QStyleFactory knows it.
    explicit SharedImageStyle(const QString &pKey);

    QIcon standardIcon(StandardPixmap pIcon, const QStyleOption *pOption = nullptr,
                       const QWidget *pWidget = nullptr) const override;
    void drawPrimitive(PrimitiveElement pElement, const QStyleOption *pOption, QPainter *pPainter,
                       const QWidget *pWidget = nullptr) const override;

    // How many distinct palettes have been drawn with; few, whatever the windows.
    int paletteCount() const { return palettes.size(); }

private:
    // The first palette seen with pPalette's colours.
    const QPalette &sharedPalette(const QPalette &pPalette) const;

    mutable QHash<int, QIcon> icons;
    mutable QList<QPalette> palettes;
};

// Makes the application draw with SharedImageStyle over the style it uses now.
void useSharedImageStyle();
