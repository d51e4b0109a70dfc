/*
 * Sends a search text to the station directory and shows the answer in a table, through a sorting
 * proxy over the results model. startSearch() empties the table and asks; the directory's signals
 * then lead to showResults() or showFailure(). Rows on screen are proxy rows, so they are mapped
 * to the source model before a station is read. Keys, double clicks and buttons end in play() or
 * on_pbAdd_clicked(), which emit the requests.
 */
#include "ui/findstationsdialog.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>

#include "online/stationdirectory.h"
#include "online/stationresultsmodel.h"
#include "ui_findstationsdialog.h"

FindStationsDialog::FindStationsDialog(StationDirectory *pDirectory, QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_FindStationsDialog), directory(pDirectory),
      results(new StationResultsModel(this)), sorted(new QSortFilterProxyModel(this))
{
    ui->setupUi(this);
    setShadow(ui->pbPlay);
    setShadow(ui->pbAdd);

    sorted->setSourceModel(results);
    // Sorting compares the values of this role, not the displayed text, so a column can be ordered
    // by something other than what it shows.
    sorted->setSortRole(StationResultsModel::SortRole);
    sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted->setSortLocaleAware(true);
    QTableView *view = ui->tvResults;
    view->setModel(sorted);
    QHeaderView *header = view->horizontalHeader();
    // No column is sorted at first: the rows keep the directory's order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the header's indicator, so the indicator has to be
    // cleared before this call.
    view->setSortingEnabled(true);
    header->resizeSection(StationResultsModel::NameColumn, 240);
    header->resizeSection(StationResultsModel::CountryColumn, 110);
    header->resizeSection(StationResultsModel::CodecColumn, 80);
    header->resizeSection(StationResultsModel::BitrateColumn, 80);

    ui->eSearch->installEventFilter(this);
    view->installEventFilter(this);
    connect(ui->eSearch, &QLineEdit::returnPressed, this, &FindStationsDialog::startSearch);
    connect(view, &QAbstractItemView::doubleClicked, this, &FindStationsDialog::play);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FindStationsDialog::updateButtons);
    // A model reset drops the selection without a selectionChanged signal; without this connection
    // the buttons would stay enabled over an emptied table.
    connect(sorted, &QAbstractItemModel::modelReset, this, &FindStationsDialog::updateButtons);
    connect(directory, &StationDirectory::searchFinished, this,
            [this](const QString &, const QVector<FoundStation> &pStations) {
                showResults(pStations);
            });
    connect(directory, &StationDirectory::searchFailed, this,
            [this](const QString &, const QString &pReason) { showFailure(pReason); });
}

FindStationsDialog::~FindStationsDialog()
{
    delete ui;
}

void FindStationsDialog::startSearch()
{
    // The trimmed text is kept so that the "not found" message names what was searched for, even
    // if the user has typed on since. An empty text asks for the most played stations.
    searchedText = ui->eSearch->text().trimmed();
    // The old rows go before the check, so the "turned off" message does not stand above results
    // of an earlier search.
    results->clear();
    if (!directory->isEnabled()) {
        ui->lStatus->setText(tr("Finding stations is turned off."));
        return;
    }
    ui->lStatus->setText(searchedText.isEmpty() ? tr("Searching for the most played stations…")
                                                : tr("Searching for \"%1\"…").arg(searchedText));
    directory->search(searchedText);
}

void FindStationsDialog::showResults(const QVector<FoundStation> &pStations)
{
    results->setStations(pStations);
    if (pStations.isEmpty()) {
        ui->lStatus->setText(tr("No station found for \"%1\".").arg(searchedText));
    } else if (pStations.size() == 1) {
        // Without a translation %n is replaced by the number alone, with no change of wording, so
        // a single station has its own text.
        ui->lStatus->setText(tr("1 station found."));
    } else {
        ui->lStatus->setText(tr("%n stations found.", nullptr, pStations.size()));
    }
}

void FindStationsDialog::showFailure(const QString &pReason)
{
    results->clear();
    ui->lStatus->setText(pReason);
}

// Returning true consumes a key before the watched widget sees it; other events go on to the base
// class.
bool FindStationsDialog::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(pWatched, pEvent);
    const int key = static_cast<QKeyEvent *>(pEvent)->key();
    if (pWatched == ui->eSearch && key == Qt::Key_Down) {
        enterResults();
        return true;
    }
    if (pWatched == ui->tvResults) {
        // Consumed here, Return plays the current row and does not go on to the dialog, where it
        // could press the default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            play(ui->tvResults->currentIndex());
            return true;
        }
        if (key == Qt::Key_Insert) {
            on_pbAdd_clicked();
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void FindStationsDialog::enterResults()
{
    if (sorted->rowCount() == 0)
        return;
    QTableView *view = ui->tvResults;
    view->setFocus(Qt::OtherFocusReason);
    // The row is selected as well as made current, because the buttons and the Insert key work on
    // the selection.
    view->selectionModel()->setCurrentIndex(
        sorted->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FindStationsDialog::play(const QModelIndex &pViewIndex)
{
    if (!pViewIndex.isValid())
        return;
    // After sorting, row 0 on screen may be row 7 of the results. Without the mapping another
    // station would be played.
    const FoundStation station = results->station(sorted->mapToSource(pViewIndex).row());
    directory->reportPlayed(station);
    emit playRequested(station);
}

QVector<FoundStation> FindStationsDialog::selectedStations() const
{
    QModelIndexList rows = ui->tvResults->selectionModel()->selectedRows();
    // selectedRows() promises no order, so the rows are sorted by their place on screen: 5, 2, 9
    // becomes 2, 5, 9. This is done before the mapping, since source rows would give the
    // directory's order instead.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &pA, const QModelIndex &pB) { return pA.row() < pB.row(); });
    QVector<FoundStation> stations;
    stations.reserve(rows.size());
    for (const QModelIndex &row : qAsConst(rows))
        stations.append(results->station(sorted->mapToSource(row).row()));
    return stations;
}

// The current row is played if it is selected. It need not be, for example after a Ctrl+click that
// deselects it; then the topmost selected row is played. With rows 4 and 2 selected and row 6
// current, that is row 2.
void FindStationsDialog::on_pbPlay_clicked()
{
    const QItemSelectionModel *selection = ui->tvResults->selectionModel();
    const QModelIndex current = ui->tvResults->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), QModelIndex())) {
        play(current);
        return;
    }
    QModelIndexList rows = selection->selectedRows();
    if (!rows.isEmpty())
        play(*std::min_element(
            rows.begin(), rows.end(),
            [](const QModelIndex &pA, const QModelIndex &pB) { return pA.row() < pB.row(); }));
}

void FindStationsDialog::on_pbAdd_clicked()
{
    const QVector<FoundStation> stations = selectedStations();
    if (!stations.isEmpty())
        emit addRequested(stations);
}

void FindStationsDialog::updateButtons()
{
    const bool any = ui->tvResults->selectionModel()->hasSelection();
    ui->pbPlay->setEnabled(any);
    ui->pbAdd->setEnabled(any);
}

void FindStationsDialog::showEvent(QShowEvent *pEvent)
{
    QDialog::showEvent(pEvent);
    // The last search text is still there when the dialog is shown again; selecting it lets typing
    // replace it.
    ui->eSearch->setFocus(Qt::OtherFocusReason);
    ui->eSearch->selectAll();
}

void FindStationsDialog::setShadow(QPushButton *pButton)
{
    applyButtonShadow(pButton);
}


