// Opening the history viewer from the window: made on first use, then kept.
#include <QDebug>

#include "app/apppath.h"
#include "history/showhistory.h"
#include "ui/mainwindow.h"

void MainWindow::on_bnShowHistory_clicked()
{
    showHistory();
}

void MainWindow::showHistory()
{
    qDebug() << "MainWindow::on_showHistoryAction_triggered";
    if (!historyViewer) {
        historyViewer = new ShowHistory(AppPath + QStringLiteral("history.txt"), this);
        connect(this, &MainWindow::HistoryChanged, historyViewer, &ShowHistory::OnHistoryChanged);
        addKeptSongsView(historyViewer);
    }
    historyViewer->show();
    historyViewer->raise();
    historyViewer->activateWindow();
}
