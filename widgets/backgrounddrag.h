// Moving a window by dragging its background: a press of the left button that
// reaches the window itself takes the offset between the cursor and the
// frame's top-left corner, and the window follows the cursor while the button
// is held. Children that take their own presses (buttons, the tree) start no drag.
// On Wayland a client cannot place its own window: the press hands the move to
// the compositor instead, which then follows the pointer itself.
#pragma once

#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWindow>

namespace backgrounddrag {

// Whether windows are placed by the compositor alone (Qt's Wayland platforms:
// "wayland", "wayland-egl", ...).
inline bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace backgrounddrag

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
        pEvent->accept();
        movedByCompositor = backgrounddrag::compositorPlacesWindows();
        if (movedByCompositor) {
            // The compositor takes the pointer from here on; it needs the press's
            // serial, so the request goes out while the press is handled.
            QWindow *handle = this->windowHandle();
            const bool started = handle && handle->startSystemMove();
            qDebug() << "compositor move of" << this->metaObject()->className()
                     << (started ? "started" : "refused");
            return;
        }
        dragPosition = pEvent->globalPos() - this->frameGeometry().topLeft();
    }
    void mouseMoveEvent(QMouseEvent *pEvent) override
    {
        if (!(pEvent->buttons() & Qt::LeftButton)) {
            Window::mouseMoveEvent(pEvent);
            return;
        }
        if (!movedByCompositor)
            this->move(pEvent->globalPos() - dragPosition);
        pEvent->accept();
    }

    QPoint dragPosition; // the cursor's offset from the frame's top-left corner at the press
    // The press handed the move to the compositor: the window's place is not ours to set.
    bool movedByCompositor = false;
};
