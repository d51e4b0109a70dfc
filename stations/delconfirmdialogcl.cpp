/*
 * Shows the title of the item in question and turns the two buttons into the dialog's result; the
 * deletion itself is left to the caller of exec().
 */
#include "stations/delconfirmdialogcl.h"

#include <QMouseEvent>

#include "app/displaytext.h"
#include "ui_delconfirmdialogcl.h"

DelConfirmDialogCL::DelConfirmDialogCL(QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_DelConfirmDialogCL)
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
    ui->lItemTitle->setText(shownText(pTitle));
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
    applyButtonShadow(pButton);
}


