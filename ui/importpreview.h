// What an import of a station list file will do, before it does it: how many
// stations are new, how many the list has already, the folders it will make,
// and the folder they go into.
#pragma once

#include <functional>

#include <QDialog>
#include <QPersistentModelIndex>
#include <QString>
#include <QVector>

#include "stations/stationexchange.h"
#include "widgets/backgrounddrag.h"

class Ui_ImportPreview;

// Main thread only; shown with open(), its plan and folder read once accepted.
class ImportPreview final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(ImportPreview)
public:
    struct Folder
    {
        QString path;                // as the user reads it
        QPersistentModelIndex index; // of the station model; invalid: the top level
    };
    // The plan for a target folder (the station model's index).
    using Planner = std::function<ImportPlan(const QModelIndex &)>;

    ImportPreview(const QString &pFileName, const ExchangeRead &pRead,
                  const QVector<Folder> &pFolders, int pCurrentFolder, Planner pPlanner,
                  QWidget *pParent = nullptr);
    ~ImportPreview() override;

    QModelIndex target() const;
    const ImportPlan &plan() const { return plan_; }

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    void showPlan();

    Ui_ImportPreview *ui;
    QString fileName_;
    ExchangeRead read_;
    QVector<Folder> folders_;
    Planner planner_;
    ImportPlan plan_;
};
