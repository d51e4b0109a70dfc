// The stations a directory search found, as a table: name, country, codec, bit rate
// and tags, in the directory's order.
#pragma once

#include <QAbstractTableModel>
#include <QVector>

#include "online/stationdirectoryanswer.h"

// Main thread only.
class StationResultsModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY(StationResultsModel)
public:
    enum Column
    {
        NameColumn,
        CountryColumn,
        CodecColumn,
        BitrateColumn,
        TagsColumn,
        ColumnCount
    };
    // What a sorting proxy compares: the shown texts, but the bit rate as a number.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit StationResultsModel(QObject *pParent = nullptr);

    void setStations(const QVector<FoundStation> &pStations);
    void clear();
    const FoundStation &station(int pRow) const;

    int rowCount(const QModelIndex &pParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &pParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndex, int pRole = Qt::DisplayRole) const override;
    QVariant headerData(int pSection, Qt::Orientation pOrientation,
                        int pRole = Qt::DisplayRole) const override;

private:
    QString displayText(const FoundStation &pStation, int pColumn) const;

    QVector<FoundStation> stations;
};
