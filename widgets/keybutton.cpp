#include "widgets/keybutton.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
// The keys that click a focused button, without modifiers (Enter on the keypad
// carries the keypad modifier).
bool isClickKey(const QKeyEvent *pEvent)
{
    const Qt::KeyboardModifiers mods = pEvent->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    switch (pEvent->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}
} // namespace

KeyButton::KeyButton(QWidget *pParent) : QPushButton(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool KeyButton::event(QEvent *pEvent)
{
    // Claimed before the window's shortcuts see them: a focused button is what
    // the user means by Space or Return.
    if (pEvent->type() == QEvent::ShortcutOverride && isEnabled() &&
        isClickKey(static_cast<QKeyEvent *>(pEvent))) {
        pEvent->accept();
        return true;
    }
    return QPushButton::event(pEvent);
}

void KeyButton::keyPressEvent(QKeyEvent *pEvent)
{
    if (!framed) {
        framed = true;
        update();
    }
    // Space is the base class's own (pressed on the key, clicked on its release);
    // Return and Enter click this button, not the dialog's default one.
    if (isClickKey(pEvent) && pEvent->key() != Qt::Key_Space) {
        if (!pEvent->isAutoRepeat())
            click();
        pEvent->accept();
        return;
    }
    QPushButton::keyPressEvent(pEvent);
}

void KeyButton::focusInEvent(QFocusEvent *pEvent)
{
    framed = pEvent->reason() != Qt::MouseFocusReason;
    QPushButton::focusInEvent(pEvent);
    update();
}

void KeyButton::focusOutEvent(QFocusEvent *pEvent)
{
    framed = false;
    QPushButton::focusOutEvent(pEvent);
    update();
}

void KeyButton::paintEvent(QPaintEvent *pEvent)
{
    QPushButton::paintEvent(pEvent);
    paintFocusFrame();
}

void KeyButton::paintFocusFrame()
{
    if (!showsFocusFrame())
        return;
    // Black dots on a white line: seen on the green faces and on the grey ones.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = qMin(6.0, qMin(area.width(), area.height()) / 2);
    painter.setPen(QPen(Qt::white, 2.0));
    painter.drawRoundedRect(area, radius, radius);
    painter.setPen(QPen(Qt::black, 2.0, Qt::DotLine));
    painter.drawRoundedRect(area, radius, radius);
}
