// The "Find stations" dialog: searches the station directory and asks for found
// stations to be played or added. It knows nothing of playback or the station tree.
#pragma once

#include <QDialog>
#include <QVector>

#include "online/stationdirectoryanswer.h"
#include "widgets/backgrounddrag.h"
#include "widgets/windowchrome.h"

class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class StationDirectory;
class StationResultsModel;
class Ui_FindStationsDialog;

// Create it once and keep it: shown again, it still holds its last search, its
// results and its size. Escape hides it. Main thread only.
class FindStationsDialog final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(FindStationsDialog)
public:
    // The directory is not owned and must outlive the dialog.
    explicit FindStationsDialog(StationDirectory *pDirectory, QWidget *pParent = nullptr);
    ~FindStationsDialog() override;

signals:
    // Return or a double click on a result, or "Play". The dialog has already sent
    // the directory's click report for it.
    void playRequested(const FoundStation &pStation);
    // Insert or "Add to list": the selected results, top to bottom as shown.
    void addRequested(const QVector<FoundStation> &pStations);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;

private slots:
    void on_pbPlay_clicked();
    void on_pbAdd_clicked();

private:
    void startSearch();
    void showResults(const QVector<FoundStation> &pStations);
    void showFailure(const QString &pReason);
    void enterResults();
    void play(const QModelIndex &pViewIndex);
    QVector<FoundStation> selectedStations() const;
    void updateButtons();
    void setShadow(QPushButton *pButton);

    Ui_FindStationsDialog *ui;
    StationDirectory *directory;   // not owned
    StationResultsModel *results;  // child
    QSortFilterProxyModel *sorted; // child; the directory's order until a column is sorted
    QString searchedText;          // the text of the search shown or running
};
