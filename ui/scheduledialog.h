// The "Schedule" dialog of the tray: the alarms and timed recordings of
// schedule.txt, each with its switch, and Add, Change and Delete. It edits a
// copy; the window writes the file when it is accepted.
#pragma once

#include <functional>

#include <QDialog>
#include <QVector>

#include "engine/schedule.h"
#include "widgets/backgrounddrag.h"

class Ui_ScheduleDialog;

// Main thread only; shown with open(), its lines read once it is accepted.
class ScheduleDialog final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(ScheduleDialog)
public:
    // pLines: the file as read (comments and unreadable lines are kept as
    // they are, and not shown); pStations: the tree's stations by path.
    ScheduleDialog(const QVector<ScheduleLine> &pLines, const QList<QStringList> &pStations,
                   QWidget *pParent = nullptr);
    ~ScheduleDialog() override;

    QVector<ScheduleLine> lines() const { return lines_; }
    // Writes the lines when Ok is pressed: empty when it went well, else why
    // not, and the dialog stays open with its changes.
    using Saver = std::function<QString(const QVector<ScheduleLine> &)>;
    void setSaver(Saver pSaver) { saver_ = std::move(pSaver); }

private slots:
    void on_pbAdd_clicked();
    void on_pbChange_clicked();
    void on_pbDelete_clicked();
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    void showEntries();
    void showInEditor(int pRow);
    // The editor's entry; nullopt (and the reason shown) when it is not one.
    std::optional<ScheduleEntry> edited();
    int selectedLine() const;

    Ui_ScheduleDialog *ui;
    QVector<ScheduleLine> lines_;
    QVector<int> shown_; // the line of each row
    Saver saver_;
};
