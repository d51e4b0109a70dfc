/*
 * Hangs a new shadow effect on a button.
 */
#include "widgets/windowchrome.h"

#include <QGraphicsDropShadowEffect>
#include <QPushButton>

void applyButtonShadow(QPushButton *pButton)
{
    auto *shadow = new QGraphicsDropShadowEffect(pButton);
    shadow->setBlurRadius(2.0);
    shadow->setOffset(3.0, 3.0);
    // The button takes ownership, and any effect set on it before is deleted.
    pButton->setGraphicsEffect(shadow);
}
