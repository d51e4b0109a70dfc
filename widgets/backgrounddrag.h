// Moving a window by dragging its background: a press of the left button that
// reaches the window itself takes the offset between the cursor and the
// frame's top-left corner, and the window follows the cursor while the button
// is held. Children that take their own presses (buttons, the tree) start no drag.
#pragma once

#include <QMouseEvent>
#include <QPoint>

// The main window and every dialog derive from BackgroundDragged<their Qt class>.
template <typename Window>
class BackgroundDragged : public Window
{
public:
    using Window::Window;

protected:
    void mousePressEvent(QMouseEvent *pEvent) override
    {
        if (pEvent->button() != Qt::LeftButton) {
            Window::mousePressEvent(pEvent);
            return;
        }
        dragPosition = pEvent->globalPos() - this->frameGeometry().topLeft();
        pEvent->accept();
    }
    void mouseMoveEvent(QMouseEvent *pEvent) override
    {
        if (!(pEvent->buttons() & Qt::LeftButton)) {
            Window::mouseMoveEvent(pEvent);
            return;
        }
        this->move(pEvent->globalPos() - dragPosition);
        pEvent->accept();
    }

    QPoint dragPosition; // the cursor's offset from the frame's top-left corner at the press
};
