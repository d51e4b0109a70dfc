#include "ui/connectionprogress.h"

#include "ui/windowchrome.h"
#include "ui_connectionprogress.h"

ConnectionProgress::ConnectionProgress(const QString &pTitle, QWidget *pParent)
    : QDialog(pParent), ui(new Ui_ConnectionProgress)
{
    ui->setupUi(this);
    ui->lRadioTitle->setText(pTitle);
    setShadow(ui->pbCancel);
}

ConnectionProgress::~ConnectionProgress()
{
    delete ui;
}

void ConnectionProgress::setTitle(const QString &pTitle)
{
    ui->lRadioTitle->setText(pTitle);
}

void ConnectionProgress::ChangeURL(const QString &pURL)
{
    ui->lURL->setText(pURL);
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

void ConnectionProgress::OnConnectionFailed()
{
    setResult(Failed);
}

void ConnectionProgress::on_pbCancel_clicked()
{
    reject();
}
