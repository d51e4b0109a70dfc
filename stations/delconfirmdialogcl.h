// Asks before a station or folder is deleted.
#pragma once

#include <QDialog>
#include <QPoint>

#include "widgets/backgrounddrag.h"
#include "widgets/windowchrome.h"

class QPushButton;
class Ui_DelConfirmDialogCL;

// exec() gives 1 for "Ok", 0 for "Cancel" or closing. Main thread only.
class DelConfirmDialogCL final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(DelConfirmDialogCL)
public:
    explicit DelConfirmDialogCL(QWidget *pParent = nullptr);
    ~DelConfirmDialogCL() override;

    void setRemovingItemStr(const QString &pTitle);

protected:

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    void setShadow(QPushButton *pButton);

    Ui_DelConfirmDialogCL *ui;
};
