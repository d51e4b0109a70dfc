/*
 * Adds button shadows and drags windows: a press stores the grab offset, which later moves
 * subtract from the cursor position.
 */
#include "ui/windowchrome.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPushButton>

void applyButtonShadow(QPushButton *pButton)
{
    // An effect can serve only one widget, so each call creates another.
    auto *shadow = new QGraphicsDropShadowEffect(pButton);
    shadow->setBlurRadius(2.0);
    shadow->setOffset(3.0, 3.0);
    pButton->setGraphicsEffect(shadow);
}

bool BackgroundDrag::press(QWidget *pWindow, QMouseEvent *pEvent)
{
    if (pEvent->button() != Qt::LeftButton)
        return false;
    dragPosition = pEvent->globalPos() - pWindow->frameGeometry().topLeft();
    pEvent->accept();
    return true;
}

bool BackgroundDrag::move(QWidget *pWindow, QMouseEvent *pEvent)
{
    // In move events button() is NoButton; buttons() holds the pressed state.
    if (!(pEvent->buttons() & Qt::LeftButton))
        return false;
    pWindow->move(pEvent->globalPos() - dragPosition);
    pEvent->accept();
    return true;
}
