// A push button that the keyboard works as well as the mouse: the window's
// buttons and the dialogs' buttons.
#pragma once

#include <QPushButton>

// Takes the focus by Tab and by click, frames itself while focused from the
// keyboard, and clicks on Space, Return and Enter while it has the focus: the
// keys go to the button before any shortcut of its window (Space plays in the
// main window) and before the dialog's default button. Main thread only.
class KeyButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyButton)
public:
    explicit KeyButton(QWidget *pParent = nullptr);

    // True while the focus frame shows: focused, and not by a mouse click alone.
    bool showsFocusFrame() const { return framed && hasFocus(); }

protected:
    bool event(QEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;
    void focusInEvent(QFocusEvent *pEvent) override;
    void focusOutEvent(QFocusEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

    // Draws the focus frame over what is painted, when it shows.
    void paintFocusFrame();

private:
    bool framed = false; // the focus came from the keyboard, or a key was pressed since
};
