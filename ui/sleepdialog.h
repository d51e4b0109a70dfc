// "Other…" of the tray's sleep timer: a length in minutes, or the end of the
// track that plays.
#pragma once

#include <QDialog>

#include "widgets/backgrounddrag.h"

class QPushButton;
class Ui_SleepDialog;

// Main thread only; shown with open(), its choice read once it is accepted.
class SleepDialog final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(SleepDialog)
public:
    // pMinutes: the length shown first (the one chosen last).
    explicit SleepDialog(int pMinutes, QWidget *pParent = nullptr);
    ~SleepDialog() override;

    int minutes() const;
    bool atTrackEnd() const;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    Ui_SleepDialog *ui;
};
