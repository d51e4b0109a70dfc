// What the main window and its dialogs share: the button drop shadow and moving
// a window by dragging its background.
#pragma once

#include <QPoint>

class QMouseEvent;
class QPushButton;
class QWidget;

// Gives the button its own drop shadow: blur radius 2, offset (3, 3).
void applyButtonShadow(QPushButton *pButton);

// Moves a window while the left button is held on its background, keeping the
// offset between the cursor and the frame's top-left corner taken at the press.
class BackgroundDrag
{
public:
    // Both return false for events that are not theirs (the caller passes them on).
    bool press(QWidget *pWindow, QMouseEvent *pEvent);
    bool move(QWidget *pWindow, QMouseEvent *pEvent);

    QPoint dragPosition;
};
