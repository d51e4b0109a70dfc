// A push button that shows a picture instead of its own face: the spectrum display.
#pragma once

#include <QPixmap>
#include <QString>

#include "widgets/keybutton.h"

class QImage;

// Main thread only. The picture is owned by whoever draws it; the button only reads it
// when it paints, so the owner must outlive the button or clear it with setImage(nullptr).
// The keyboard works it as any KeyButton; its focus frame shows also without a picture.
class graphicsButton : public KeyButton
{
    Q_OBJECT
    Q_DISABLE_COPY(graphicsButton)
public:
    explicit graphicsButton(QWidget *pParent = nullptr);

    // A picture covers the whole button: nothing behind it is painted then.
    void setImage(const QImage *pImage)
    {
        image = pImage;
        setAttribute(Qt::WA_OpaquePaintEvent, pImage != nullptr && !suppressPainting);
    }
    const QImage *currentImage() const { return image; }

    // Drawn centred over the picture when not empty; distinct from the button's own text.
    void setOverlayText(const QString &pText) { overlayText = pText; }
    QString overlay() const { return overlayText; }

    void setSuppressPainting(bool pSuppress)
    {
        suppressPainting = pSuppress;
        setAttribute(Qt::WA_OpaquePaintEvent, image != nullptr && !suppressPainting);
    }
    bool paintingSuppressed() const { return suppressPainting; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QPixmap pixmap; // the picture as last painted
    QString overlayText;
    bool suppressPainting = false;
    const QImage *image = nullptr; // not owned
};
