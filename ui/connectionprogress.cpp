/*
 * Shows how one connection attempt is going and turns its outcome into a dialog state. Progress
 * values go straight to the bar, success accepts the dialog, and a failure keeps it open with the
 * reason in the address label. The failure flag and the dialog's visibility together decide on the
 * wait cursor, so a change of either ends in followWaitCursor().
 */
#include "ui/connectionprogress.h"

#include <QApplication>

#include "app/displaytext.h"
#include "widgets/windowchrome.h"
#include "ui_connectionprogress.h"

ConnectionProgress::ConnectionProgress(const QString &pTitle, QWidget *pParent)
    : QDialog(pParent), ui(new Ui_ConnectionProgress)
{
    ui->setupUi(this);
    ui->lRadioTitle->setText(shownText(pTitle));
    setShadow(ui->pbCancel);
}

ConnectionProgress::~ConnectionProgress()
{
    // The override cursor belongs to the application, not to the dialog, so a dialog destroyed
    // while waiting has to take its own entry back.
    if (waitCursor)
        QApplication::restoreOverrideCursor();
    delete ui;
}

void ConnectionProgress::showEvent(QShowEvent *pEvent)
{
    QDialog::showEvent(pEvent);
    followWaitCursor();
}

void ConnectionProgress::hideEvent(QHideEvent *pEvent)
{
    QDialog::hideEvent(pEvent);
    followWaitCursor();
}

// Override cursors stack, so each push needs exactly one restore. Comparing the wanted state with
// waitCursor makes repeated calls harmless: shown, then failed, then hidden gives one push and one
// restore.
void ConnectionProgress::followWaitCursor()
{
    const bool waits = isVisible() && !failedShown;
    if (waits == waitCursor)
        return;
    waitCursor = waits;
    if (waits)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ConnectionProgress::setTitle(const QString &pTitle)
{
    ui->lRadioTitle->setText(shownText(pTitle));
}

// A new address means a new try: the failure look goes.
void ConnectionProgress::ChangeURL(const QString &pURL)
{
    showFailed(false);
    ui->lURL->setText(shownText(pURL));
}

void ConnectionProgress::setShadow(QPushButton *pButton)
{
    applyButtonShadow(pButton);
}

void ConnectionProgress::OnConnectionProgressUpdate(int pProgress)
{
    ui->lConnectBar->setValue(pProgress);
}

void ConnectionProgress::OnConnectionEstablished()
{
    accept();
}

void ConnectionProgress::OnConnectionFailed(const QString &pReason)
{
    setResult(Failed);
    showFailed(true);
    ui->lURL->setText(pReason.isEmpty() ? tr("Connection failed")
                                        : tr("Connection failed: %1").arg(shownText(pReason)));
    ui->lConnectBar->setValue(0);
}

void ConnectionProgress::showFailed(bool pFailed)
{
    if (pFailed == failedShown)
        return;
    failedShown = pFailed;
    ui->pbCancel->setText(pFailed ? tr("Close") : tr("Cancel"));
    followWaitCursor();
}

void ConnectionProgress::on_pbCancel_clicked()
{
    reject();
}
