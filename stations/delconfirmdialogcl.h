// Asks before a station or folder is deleted.
#pragma once

#include <QDialog>
#include <QPoint>

#include "ui/windowchrome.h"

class QPushButton;
class Ui_DelConfirmDialogCL;

// exec() gives 1 for "Ok", 0 for "Cancel" or closing. Main thread only.
class DelConfirmDialogCL final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DelConfirmDialogCL)
public:
    explicit DelConfirmDialogCL(QWidget *pParent = nullptr);
    ~DelConfirmDialogCL() override;

    void setRemovingItemStr(const QString &pTitle);

protected:
    // The dialog moves while its background is dragged with the left button.
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    void setShadow(QPushButton *pButton);

    Ui_DelConfirmDialogCL *ui;
    BackgroundDrag drag; // dragging the dialog by its background
};
