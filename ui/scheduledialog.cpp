/*
 * Edits a working copy of the schedule: lines_ holds its lines, also those without an entry, and
 * shown_ maps each table row to the index of its line. Selecting a row fills the editor fields;
 * Add and Change turn the fields back into a line of text, have parseSchedule() judge it, and
 * store the result in lines_. After each such change, and after Delete, showEntries() rebuilds the
 * table and the mapping. Nothing leaves the dialog until OK hands lines_ to saver_; Cancel drops
 * the copy.
 */
#include "ui/scheduledialog.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "app/displaytext.h"
#include "ui_scheduledialog.h"
#include "widgets/windowchrome.h"

ScheduleDialog::ScheduleDialog(const QVector<ScheduleLine> &pLines,
                               const QList<QStringList> &pStations, QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_ScheduleDialog), lines_(pLines)
{
    ui->setupUi(this);
    // The item shows the text made for display, while its data keeps the path's own text, which
    // edited() writes into the entry.
    for (const QStringList &path : pStations)
        ui->cbStation->addItem(shownText(stationPathText(path)), stationPathText(path));
    ui->cbStation->setCurrentIndex(-1);
    ui->eDays->setText(QStringLiteral("daily"));
    ui->teTime->setTime(QTime(7, 0));
    // A recording's day is one weekday or a date; its length counts.
    connect(ui->cbKind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int pKind) {
        // Index 1 is a recording, 0 an alarm. A text with a dash that is no ISO date, such as
        // "Mon-Fri", is replaced by "Sat"; a real date such as "2024-05-04" stays.
        ui->sbLength->setEnabled(pKind == 1);
        if (pKind == 1 && ui->eDays->text().contains(QLatin1Char('-')) &&
            !QDate::fromString(ui->eDays->text(), Qt::ISODate).isValid())
            ui->eDays->setText(QStringLiteral("Sat"));
    });
    // The handler above runs only when the kind changes, so the length's first state is set by
    // hand.
    ui->sbLength->setEnabled(false);
    // The switch's column as wide as its title (a long schedule is not measured).
    QHeaderView *header = ui->twEntries->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, header->sectionSizeHint(0));
    // The switch of an entry.
    connect(ui->twEntries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *pItem) {
        // The signal comes for every column, but only column 0 holds the switch. The row is turned
        // into a line through shown_, as lines without an entry have no row.
        const int line =
            pItem->column() == 0 && pItem->row() < shown_.size() ? shown_.at(pItem->row()) : -1;
        if (line >= 0 && lines_[line].entry)
            lines_[line].entry->enabled = pItem->checkState() == Qt::Checked;
    });
    connect(ui->twEntries, &QTableWidget::currentCellChanged, this,
            [this](int pRow) { showInEditor(pRow); });
    for (QPushButton *button : {ui->pbAdd, ui->pbChange, ui->pbDelete, ui->pbOk, ui->pbCancel})
        applyButtonShadow(button);
    showEntries();
}

ScheduleDialog::~ScheduleDialog()
{
    delete ui;
}

// The table's signals are blocked while it is filled; otherwise each new item would run the
// switch's handler and the loss of the current row would reach the editor.
void ScheduleDialog::showEntries()
{
    const QSignalBlocker quiet(ui->twEntries);
    shown_.clear();
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_.at(i).entry)
            shown_ << i;
    }
    // Going through 0 drops the old items and the current cell, so a later setCurrentCell() counts
    // as a change and fills the editor again.
    ui->twEntries->setRowCount(0);
    ui->twEntries->setRowCount(shown_.size());
    for (int row = 0; row < shown_.size(); ++row) {
        const ScheduleEntry &entry = *lines_.at(shown_.at(row)).entry;
        auto *on = new QTableWidgetItem;
        on->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        on->setCheckState(entry.enabled ? Qt::Checked : Qt::Unchecked);
        ui->twEntries->setItem(row, 0, on);
        const bool alarm = entry.kind == ScheduleEntry::Kind::Alarm;
        ui->twEntries->setItem(row, 1, new QTableWidgetItem(alarm ? tr("Alarm") : tr("Recording")));
        ui->twEntries->setItem(row, 2, new QTableWidgetItem(entry.when()));
        ui->twEntries->setItem(row, 3,
                               new QTableWidgetItem(shownText(stationPathText(entry.station))));
    }
}

int ScheduleDialog::selectedLine() const
{
    const int row = ui->twEntries->currentRow();
    return row >= 0 && row < shown_.size() ? shown_.at(row) : -1;
}

void ScheduleDialog::showInEditor(int pRow)
{
    if (pRow < 0 || pRow >= shown_.size())
        return;
    const ScheduleEntry &entry = *lines_.at(shown_.at(pRow)).entry;
    const bool alarm = entry.kind == ScheduleEntry::Kind::Alarm;
    // The kind goes first: its handler may rewrite the days field, which is filled only further
    // down.
    ui->cbKind->setCurrentIndex(alarm ? 0 : 1);
    ui->teTime->setTime(entry.time);
    // The days as the file writes them: the fields of its line.
    const QStringList fields = scheduleLine(entry).split(QLatin1Char('\t'));
    // An alarm's line has its days in field 2, as in "alarm, 07:00, daily, station". A recording
    // has day and time together in field 1, so "Sat 20:00" is cut at the blank to "Sat".
    ui->eDays->setText(alarm ? fields.value(2) : fields.value(1).section(QLatin1Char(' '), 0, 0));
    // 5400000 ms show as 90 minutes; anything below a minute shows as 1.
    ui->sbLength->setValue(int(std::max<qint64>(1, entry.lengthMs / 60000)));
    ui->cbStation->setCurrentText(stationPathText(entry.station));
    ui->lProblem->clear();
}

// Builds the line the file would hold, fields joined by tabs, and returns the parsed entry, or
// nothing with the reason shown in lProblem. A station text found in the list is replaced by its
// item's data; any other is taken as typed.
std::optional<ScheduleEntry> ScheduleDialog::edited()
{
    const bool alarm = ui->cbKind->currentIndex() == 0;
    const QString time = ui->teTime->time().toString(QStringLiteral("HH:mm"));
    const QString days = ui->eDays->text().trimmed();
    const int index = ui->cbStation->findText(ui->cbStation->currentText());
    const QString station = index >= 0 ? ui->cbStation->itemData(index).toString()
                                       : ui->cbStation->currentText().trimmed();
    QStringList fields;
    if (alarm)
        fields << QStringLiteral("alarm") << time << days;
    else
        fields << QStringLiteral("record") << days + QLatin1Char(' ') + time
               << QString::number(ui->sbLength->value()) + QLatin1Char('m');
    fields << station;
    // The file's own rules decide what an entry is.
    const QVector<ScheduleLine> parsed = parseSchedule(fields.join(QLatin1Char('\t')));
    if (parsed.isEmpty() || !parsed.at(0).entry) {
        ui->lProblem->setText(parsed.isEmpty() ? tr("The entry is empty") : parsed.at(0).error);
        return std::nullopt;
    }
    ui->lProblem->clear();
    ScheduleEntry entry = *parsed.at(0).entry;
    const int line = selectedLine();
    // The ramp and the switch have no field in the editor, so they are carried over from the
    // selected entry. This is done only within the same kind; otherwise the parsed values stay.
    if (line >= 0 && lines_.at(line).entry && lines_.at(line).entry->kind == entry.kind) {
        entry.rampMs = lines_.at(line).entry->rampMs;
        entry.enabled = lines_.at(line).entry->enabled;
    }
    return entry;
}

void ScheduleDialog::on_pbAdd_clicked()
{
    const std::optional<ScheduleEntry> entry = edited();
    if (!entry)
        return;
    ScheduleEntry added = *entry;
    // edited() may have taken over the switch of a selected entry that is off; a new one starts
    // switched on.
    added.enabled = true;
    lines_ << ScheduleLine{scheduleLine(added), added, QString()};
    showEntries();
    // The new line is the last in lines_, so its row is the last too.
    ui->twEntries->setCurrentCell(ui->twEntries->rowCount() - 1, 1);
}

void ScheduleDialog::on_pbChange_clicked()
{
    const int line = selectedLine();
    // Without a selected line the fields are not even parsed, so no problem is shown.
    const std::optional<ScheduleEntry> entry = line >= 0 ? edited() : std::nullopt;
    if (!entry)
        return;
    // The row is read before showEntries() clears it. It still fits afterwards, because the line
    // is replaced in place and keeps an entry.
    const int row = ui->twEntries->currentRow();
    lines_[line] = ScheduleLine{scheduleLine(*entry), *entry, QString()};
    showEntries();
    ui->twEntries->setCurrentCell(row, 1);
}

void ScheduleDialog::on_pbDelete_clicked()
{
    const int line = selectedLine();
    if (line < 0)
        return;
    // The lines behind it move up by one, so the indices in shown_ are wrong until showEntries()
    // rebuilds them.
    lines_.removeAt(line);
    showEntries();
}

void ScheduleDialog::on_pbOk_clicked()
{
    // An empty text means saved, and without a saver the dialog just closes as accepted. On a
    // failure it stays open with all changes, so OK can be tried again.
    const QString failure = saver_ ? saver_(lines_) : QString();
    if (!failure.isEmpty()) {
        ui->lProblem->setText(tr("Couldn't write schedule.txt: %1").arg(failure));
        return;
    }
    accept();
}

void ScheduleDialog::on_pbCancel_clicked()
{
    reject();
}
