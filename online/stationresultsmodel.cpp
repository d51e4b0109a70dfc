/*
 * Holds the found stations as a flat, read-only table that is replaced as a whole. data() takes
 * the cell's text from displayText() for showing, tool tips and sorting alike; the first two pass
 * it through a display helper, while sorting gets it unchanged.
 */
#include "online/stationresultsmodel.h"

#include "app/displaytext.h"

StationResultsModel::StationResultsModel(QObject *pParent) : QAbstractTableModel(pParent) {}

void StationResultsModel::setStations(const QVector<FoundStation> &pStations)
{
    // The reset makes views and proxies drop their indexes, which would otherwise point into the
    // old list.
    beginResetModel();
    stations = pStations;
    endResetModel();
}

void StationResultsModel::clear()
{
    setStations({});
}

const FoundStation &StationResultsModel::station(int pRow) const
{
    // pRow counts this model's rows, so a row of a sorting proxy must be mapped back first. The
    // reference holds until the list is replaced.
    return stations.at(pRow);
}

int StationResultsModel::rowCount(const QModelIndex &pParent) const
{
    // Cells have no children; only the invisible root has rows.
    return pParent.isValid() ? 0 : stations.size();
}

int StationResultsModel::columnCount(const QModelIndex &pParent) const
{
    return pParent.isValid() ? 0 : ColumnCount;
}

QString StationResultsModel::displayText(const FoundStation &pStation, int pColumn) const
{
    switch (pColumn) {
    case NameColumn:
        return pStation.name;
    case CountryColumn:
        return pStation.country;
    case CodecColumn:
        // An HLS station with codec "AAC" shows "AAC (HLS)", one without a codec just "HLS".
        if (!pStation.hls)
            return pStation.codec;
        return pStation.codec.isEmpty() ? tr("HLS") : tr("%1 (HLS)").arg(pStation.codec);
    case BitrateColumn:
        return pStation.bitrate > 0 ? tr("%1 kbit/s").arg(pStation.bitrate) : QString();
    case TagsColumn:
        return pStation.tags;
    }
    return QString();
}

QVariant StationResultsModel::data(const QModelIndex &pIndex, int pRole) const
{
    // Also turns away indexes of other models and rows out of range, so at() below stays within
    // the list.
    if (!checkIndex(pIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const FoundStation &found = stations.at(pIndex.row());
    switch (pRole) {
    case Qt::DisplayRole:
        return shownText(displayText(found, pIndex.column()));
    case Qt::ToolTipRole:
        return toolTipText(pIndex.column() == NameColumn
                               ? found.name + QLatin1Char('\n') + found.url
                               : displayText(found, pIndex.column()));
    case Qt::TextAlignmentRole:
        if (pIndex.column() == BitrateColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    // As text "128 kbit/s" would sort before "64 kbit/s"; the plain number puts 64 first.
    case SortRole:
        if (pIndex.column() == BitrateColumn)
            return found.bitrate;
        return displayText(found, pIndex.column());
    }
    return QVariant();
}

QVariant StationResultsModel::headerData(int pSection, Qt::Orientation pOrientation,
                                         int pRole) const
{
    if (pOrientation != Qt::Horizontal || pRole != Qt::DisplayRole)
        return QVariant();
    switch (pSection) {
    case NameColumn:
        return tr("Name");
    case CountryColumn:
        return tr("Country");
    case CodecColumn:
        return tr("Codec");
    case BitrateColumn:
        return tr("Bit rate");
    case TagsColumn:
        return tr("Tags");
    }
    return QVariant();
}
