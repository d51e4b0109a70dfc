/*
 * Tells a renaming click from a selecting one or a double click. clicked() starts the timer,
 * doubleClicked() stops it, and currentChanged() sets a flag that is looked at when the timer runs
 * out.
 */
#include "stations/slowclickrename.h"

#include <QApplication>
#include <QDebug>
#include <QTreeView>

SlowClickRename::SlowClickRename(QTreeView *pView, QObject *pParent) : QObject(pParent), view(pView)
{
    singleClickTimer.setSingleShot(true);
    singleClickTimer.setInterval(QApplication::doubleClickInterval());
    connect(&singleClickTimer, &QTimer::timeout, this, &SlowClickRename::singleClickTimeout);
}

void SlowClickRename::clicked()
{
    qDebug() << "MainWindow::on_radioTree_clicked";
    singleClickTimer.start();
}

void SlowClickRename::currentChanged()
{
    qDebug() << "selection changed";
    bSelectionChanged = true;
}

void SlowClickRename::doubleClicked()
{
    qDebug() << "MainWindow::radioDoubleClicked";
    singleClickTimer.stop();
}

void SlowClickRename::singleClickTimeout()
{
    if (bSelectionChanged) {
        // One time-out uses up the flag: the click that selects a row only clears it, and the next
        // click on that row opens the editor.
        bSelectionChanged = false;
        return;
    }
    view->edit(view->currentIndex());
}
