/*
 * Stores tree nodes whose title can sit in the packed text, in the record or in itemData, and
 * moves it between these places as the item is used. Asking for the record unpacks it, while
 * changing columns or attaching a record first copies the title into itemData. An item with
 * neither a record nor a packed title is a folder, so an empty title must still be a non-null
 * string to mark a station.
 */
#include "stations/treeitem.h"

#include <QDebug>

#include "stations/radiocl.h"
#include "stations/stationrecord.h"

TreeItem::TreeItem(const QVector<QVariant> &pData, RadioCL *pRadio, TreeItem *pParent)
    : itemData(pData), parentItem(pParent)
{
    setRadio(pRadio);
}

TreeItem::TreeItem(QString pTitle, QByteArray pPacked, TreeItem *pParent)
    : parentItem(pParent), packedTitle(std::move(pTitle)), packed(std::move(pPacked))
{}

// Drops this item's own reference to the record, so playback that retained it can go on. The
// parent's list is not touched; removeChildren() takes the item out before deleting it.
TreeItem::~TreeItem()
{
    qDeleteAll(childItems);
    if (station)
        station->release();
}

RadioCL *TreeItem::radio() const
{
    // A non-null title means still packed. Both packed fields are cleared once the record exists,
    // so this runs once per packing and later calls return the same record.
    if (!packedTitle.isNull()) {
        station = unpackStation(packedTitle, packed);
        station->retain();
        packedTitle = QString();
        packed = QByteArray();
    }
    return station;
}

QString TreeItem::packedFileLine() const
{
    return packedTitle.isNull() ? QString() : ::packedFileLine(packedTitle, packed);
}

void TreeItem::setRadio(RadioCL *pRadio)
{
    // Must come first: clearing packedTitle or releasing the record would lose a title that is
    // held nowhere else.
    keepTitleInItem();
    packedTitle = QString();
    packed = QByteArray();
    if (pRadio == station)
        return;
    if (pRadio)
        pRadio->retain();
    if (station)
        station->release();
    station = pRadio;
}

void TreeItem::keepTitleInItem()
{
    if (itemData.isEmpty() && !getIsFolder())
        itemData = {packedTitle.isNull() ? station->StationTitle : packedTitle};
}

int TreeItem::columnCount() const
{
    return itemData.isEmpty() && !getIsFolder() ? 1 : itemData.count();
}

TreeItem *TreeItem::child(int pRow) const
{
    if (pRow < 0 || pRow >= childItems.size())
        return nullptr;
    return childItems.at(pRow);
}

int TreeItem::childNumber() const
{
    if (parentItem)
        return parentItem->childItems.indexOf(const_cast<TreeItem *>(this));
    return 0;
}

QVariant TreeItem::data(int pColumn) const
{
    if (itemData.isEmpty() && !getIsFolder() && pColumn == 0)
        return packedTitle.isNull() ? station->StationTitle : packedTitle;
    if (pColumn < 0 || pColumn >= itemData.size())
        return QVariant();
    return itemData.at(pColumn);
}

bool TreeItem::setData(int pColumn, const QVariant &pValue)
{
    if (pColumn < 0 || pColumn >= columnCount())
        return false;
    // Unpacks a packed station, so the new title lands in its record. When itemData is in use it
    // is updated too, because data() then reads the title from there.
    if (pColumn == 0 && radio())
        station->StationTitle = pValue.toString();
    if (!itemData.isEmpty())
        itemData[pColumn] = pValue;
    return true;
}

bool TreeItem::insertChildren(int pPosition, int pCount, int pColumns, RadioCL *pRadio)
{
    if (pPosition < 0 || pPosition > childItems.size()) {
        qDebug() << "Wrong call to  TreeItem::insertChildren"
                 << " pos=" << pPosition << " count=" << pCount << " columns=" << pColumns;
        return false;
    }
    for (int row = 0; row < pCount; ++row) {
        auto *item = new TreeItem(QVector<QVariant>(pColumns), pRadio, this);
        item->setData(0, pRadio ? pRadio->StationTitle : QString(""));
        // Each new item goes in at the same position and pushes the earlier ones down.
        childItems.insert(pPosition, item);
    }
    return true;
}

bool TreeItem::removeChildren(int pPosition, int pCount)
{
    if (pPosition < 0 || pCount < 0 || pPosition + pCount > childItems.size())
        return false;
    for (int row = 0; row < pCount; ++row)
        delete childItems.takeAt(pPosition);
    return true;
}

// pRow must be valid, and pFolder must not lie within the moved item, or the branch would become a
// loop; isWithin() can tell. Within one folder, moving row 0 of A, B, C gives B, C, A.
void TreeItem::moveChildTo(int pRow, TreeItem *pFolder)
{
    TreeItem *item = childItems.takeAt(pRow);
    item->parentItem = pFolder;
    pFolder->childItems.append(item);
}

bool TreeItem::isWithin(const TreeItem *pAncestor) const
{
    for (const TreeItem *item = this; item; item = item->parentItem) {
        if (item == pAncestor)
            return true;
    }
    return false;
}

bool TreeItem::insertColumns(int pPosition, int pColumns)
{
    // Fills itemData for a station read from the file, so that the range check and the insertion
    // see its one title column.
    keepTitleInItem();
    if (pPosition < 0 || pPosition > itemData.size())
        return false;
    for (int column = 0; column < pColumns; ++column)
        itemData.insert(pPosition, QVariant());
    for (TreeItem *child : qAsConst(childItems))
        child->insertColumns(pPosition, pColumns);
    return true;
}

bool TreeItem::removeColumns(int pPosition, int pColumns)
{
    keepTitleInItem();
    if (pPosition < 0 || pColumns < 0 || pPosition + pColumns > itemData.size())
        return false;
    for (int column = 0; column < pColumns; ++column)
        itemData.remove(pPosition);
    for (TreeItem *child : qAsConst(childItems))
        child->removeColumns(pPosition, pColumns);
    return true;
}
