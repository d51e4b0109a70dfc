/*
 * Paints the picture stretched over the whole button, then the overlay text and the focus frame;
 * the image is read again at every paint, so its changes show with the next repaint.
 */
#include "widgets/graphicsbutton.h"

#include <QImage>
#include <QPainter>

graphicsButton::graphicsButton(QWidget *pParent) : KeyButton(pParent)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(pal);
}

void graphicsButton::paintEvent(QPaintEvent *)
{
    // Without a picture the button stays invisible: no face, no text.
    if (image == nullptr || suppressPainting) {
        paintFocusFrame();
        return;
    }

    pixmap = QPixmap::fromImage(*image);
    QPainter painter(this);
    const QRect area(0, 0, width(), height());
    painter.drawPixmap(area, pixmap);
    if (!overlayText.isEmpty())
        painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, overlayText);
    // The painter ends first, since a widget takes only one active painter at a time.
    painter.end();
    paintFocusFrame();
}
