/*
 * Shows a message along the bottom edge of the view given as parent: showMessage() sets the text,
 * places and raises the label and starts the timer that hides it, and a click hides it sooner.
 */
#include "stations/treenotice.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
const char kStyle[] = "QLabel { background: rgb(255, 236, 200); color: rgb(110, 0, 0); "
                      "border: 1px solid rgb(170, 80, 60); border-radius: 6px; padding: 4px; }";
const int kMargin = 6;
} // namespace

TreeNotice::TreeNotice(QWidget *pView) : QLabel(pView)
{
    setObjectName(QStringLiteral("treeNotice"));
    setStyleSheet(QLatin1String(kStyle));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setToolTip(tr("Click to close"));
    hide();
    hideTimer.setSingleShot(true);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
    // Resize events of the view reach eventFilter() only because of this.
    pView->installEventFilter(this);
}

void TreeNotice::showMessage(const QString &pText)
{
    setText(pText);
    place();
    raise();
    show();
    // Starting a running timer again gives a new message its full 15 seconds.
    hideTimer.start(kShownMs);
}

void TreeNotice::place()
{
    const QWidget *view = parentWidget();
    const int width = qMax(40, view->width() - 2 * kMargin);
    // Depends on the wrapped text, so setText() must come before place().
    const int height = heightForWidth(width);
    setGeometry(kMargin, qMax(0, view->height() - height - kMargin), width, height);
}

bool TreeNotice::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == parentWidget() && pEvent->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(pWatched, pEvent);
}

void TreeNotice::mousePressEvent(QMouseEvent *pEvent)
{
    hide();
    pEvent->accept();
}
