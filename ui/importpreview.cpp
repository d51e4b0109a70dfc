/*
 * Previews the import of a station file: the user picks a target folder, and the caller's planner
 * works out what would be added there. The constructor and each change of folder run showPlan(),
 * which stores the plan, writes the summary and decides whether OK can be pressed.
 */
#include "ui/importpreview.h"

#include <QFileInfo>

#include "stations/playlistparse.h"
#include "ui_importpreview.h"
#include "widgets/windowchrome.h"

ImportPreview::ImportPreview(const QString &pFileName, const ExchangeRead &pRead,
                             const QVector<Folder> &pFolders, int pCurrentFolder, Planner pPlanner,
                             QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_ImportPreview), fileName_(pFileName), read_(pRead),
      folders_(pFolders), planner_(std::move(pPlanner))
{
    ui->setupUi(this);
    // The combo box is filled in the order of folders_, so target() can use its index to find the
    // folder.
    for (const Folder &folder : folders_)
        ui->cbFolder->addItem(folder.path);
    ui->cbFolder->setCurrentIndex(qBound(0, pCurrentFolder, folders_.size() - 1));
    // Connected after the list is filled and preselected, so those steps do not run the planner;
    // the showPlan() call below makes the first plan.
    connect(ui->cbFolder, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ImportPreview::showPlan);
    applyButtonShadow(ui->pbOk);
    applyButtonShadow(ui->pbCancel);
    showPlan();
}

ImportPreview::~ImportPreview()
{
    delete ui;
}

// Gives an invalid index when no folder is chosen, and the planner is called with that too.
QModelIndex ImportPreview::target() const
{
    const int at = ui->cbFolder->currentIndex();
    return at >= 0 && at < folders_.size() ? QModelIndex(folders_[at].index) : QModelIndex();
}

void ImportPreview::showPlan()
{
    plan_ = planner_(target());
    QStringList lines;
    lines << QFileInfo(fileName_).fileName();
    lines << tr("New stations: %1").arg(plan_.fresh.size());
    lines << tr("Already in the list: %1").arg(plan_.alreadyKnown);
    if (!plan_.newFolders.isEmpty())
        lines << tr("New folders: %1").arg(plan_.newFolders.join(QStringLiteral(", ")));
    // In the longer text %n stands for the entry limit and %1 for the number of entries left out.
    if (read_.skippedEntries > 0)
        lines << (read_.truncated
                      ? tr("Left out: %1 (addresses that cannot be played, or beyond %n entries)",
                           nullptr, kMaxPlaylistEntries)
                            .arg(read_.skippedEntries)
                      : tr("Left out: %1 (addresses that cannot be played)")
                            .arg(read_.skippedEntries));
    ui->lSummary->setText(lines.join(QLatin1Char('\n')));
    // Without a new station OK stays disabled, even if the plan lists new folders.
    ui->pbOk->setEnabled(!plan_.fresh.isEmpty());
}

void ImportPreview::on_pbOk_clicked()
{
    accept();
}

void ImportPreview::on_pbCancel_clicked()
{
    reject();
}
