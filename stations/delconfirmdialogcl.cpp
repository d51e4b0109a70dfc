#include "stations/delconfirmdialogcl.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

#include "ui_delconfirmdialogcl.h"

DelConfirmDialogCL::DelConfirmDialogCL(QWidget *pParent)
    : QDialog(pParent), ui(new Ui_DelConfirmDialogCL)
{
    ui->setupUi(this);
    setShadow(ui->pbOk);
    setShadow(ui->pbCancel);
}

DelConfirmDialogCL::~DelConfirmDialogCL()
{
    delete ui;
}

void DelConfirmDialogCL::setRemovingItemStr(const QString &pTitle)
{
    ui->lItemTitle->setText(pTitle);
}

void DelConfirmDialogCL::on_pbOk_clicked()
{
    accept();
}

void DelConfirmDialogCL::on_pbCancel_clicked()
{
    reject();
}

void DelConfirmDialogCL::setShadow(QPushButton *pButton)
{
    auto *shadow = new QGraphicsDropShadowEffect(pButton);
    shadow->setBlurRadius(2.0);
    shadow->setOffset(3.0, 3.0);
    pButton->setGraphicsEffect(shadow);
}

void DelConfirmDialogCL::mousePressEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(pEvent);
        return;
    }
    dragPosition = pEvent->globalPos() - frameGeometry().topLeft();
    pEvent->accept();
}

void DelConfirmDialogCL::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!(pEvent->buttons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(pEvent);
        return;
    }
    move(pEvent->globalPos() - dragPosition);
    pEvent->accept();
}
