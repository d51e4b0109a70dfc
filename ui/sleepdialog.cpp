/*
 * Shows a spin box for the minutes and a check box for the track's end; the slots only close the
 * dialog, and the choice stays in the widgets for the caller to read.
 */
#include "ui/sleepdialog.h"

#include "ui_sleepdialog.h"
#include "widgets/windowchrome.h"

SleepDialog::SleepDialog(int pMinutes, QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_SleepDialog)
{
    ui->setupUi(this);
    ui->sbMinutes->setValue(pMinutes);
    // A length or the track's end, not both.
    connect(ui->cbTrackEnd, &QCheckBox::toggled, ui->sbMinutes, &QWidget::setDisabled);
    applyButtonShadow(ui->pbOk);
    applyButtonShadow(ui->pbCancel);
}

SleepDialog::~SleepDialog()
{
    delete ui;
}

// Gives the number even while the box is disabled, so atTrackEnd() decides whether it counts.
int SleepDialog::minutes() const
{
    return ui->sbMinutes->value();
}

bool SleepDialog::atTrackEnd() const
{
    return ui->cbTrackEnd->isChecked();
}

void SleepDialog::on_pbOk_clicked()
{
    accept();
}

void SleepDialog::on_pbCancel_clicked()
{
    reject();
}
