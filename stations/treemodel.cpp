/*
 * Keeps the station tree and its text file in step. The constructor reads the list into TreeItem
 * nodes, which the indexes carry as internal pointers; an invalid index stands for the root, whose
 * own data is the header. Changes to the rows are announced to proxies and views through Qt's
 * begin/end or layout signals. saveToDisk() rewrites the whole file, at once or, while saves are
 * held, when the last SaveBatch ends; insertRows() and removeRows() leave that call to their
 * caller. In the file, leading spaces give the depth and a TAB marks a station.
 */
#include "stations/treemodel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include "app/apppath.h"
#include "app/displaytext.h"
#include "stations/leftoversaves.h"
#include "stations/radiocl.h"
#include "stations/stationlisttext.h"
#include "stations/stationrecord.h"
#include "stations/stationtext.h"
#include "stations/treeitem.h"

namespace {
const char kDefaultList[] = ":/radiolist.txt";
} // namespace

TreeModel::TreeModel(QObject *pParent) : QAbstractItemModel(pParent)
{
    const QString localPath = GetAppDataDir();
    // Only one copy of the player runs, so no save of the list is under way.
    removeLeftoverSaves(localPath);
    listFile.setFileName(localPath);
    if (!listFile.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open " << localPath;
        QFile create(localPath);
        if (create.open(QIODevice::WriteOnly | QIODevice::Text))
            create.close();
        else
            qDebug() << "Unable to create " << localPath;
        // The file name now differs from localPath, which is how the test further down recognizes
        // that the default list was read.
        listFile.setFileName(kDefaultList);
        listFile.open(QIODevice::ReadOnly);
    }

    // Must exist before the list is read: its single column is the header and also sets how many
    // columns each new folder row gets.
    rootItem = new TreeItem({QStringLiteral("Title")}, nullptr);
    setupModelData(listFile, rootItem);
    // Closed before the name is changed below, since QFile::setFileName() is meant for a file that
    // is not open.
    listFile.close();

    if (listFile.fileName() != localPath) {
        // First start: the compiled-in list becomes the user's list.
        listFile.setFileName(localPath);
        // saveToDisk() writes to the name in listFile, so this has to follow the switch back from
        // the resource path, which cannot be written.
        saveToDisk();
    }
}

TreeModel::SaveBatch::~SaveBatch()
{
    // Batches may nest: with two of them the count goes 2, 1, 0, and only the step to 0 saves,
    // once for however many saves were asked for meanwhile. If none was asked for, nothing is
    // written.
    if (--model_.saveHolds == 0 && model_.savePending) {
        model_.savePending = false;
        model_.saveToDisk();
    }
}

TreeModel::~TreeModel()
{
    delete rootItem;
}

QString TreeModel::GetAppDataDir()
{
    // This is the path of the list file itself. AppPath is joined without a separator, so it has
    // to end with one.
    return AppPath + QStringLiteral("radiolist.txt");
}

TreeItem *TreeModel::getItem(const QModelIndex &pIndex) const
{
    if (pIndex.isValid()) {
        if (auto *item = static_cast<TreeItem *>(pIndex.internalPointer()))
            return item;
    }
    return rootItem;
}

QModelIndex TreeModel::index(int pRow, int pColumn, const QModelIndex &pParent) const
{
    // Only column 0 has children, in line with rowCount(), as Qt expects of tree models.
    if (pParent.isValid() && pParent.column() != 0)
        return QModelIndex();
    if (TreeItem *child = getItem(pParent)->child(pRow))
        return createIndex(pRow, pColumn, child);
    return QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex &pIndex) const
{
    if (!pIndex.isValid())
        return QModelIndex();
    TreeItem *parentItem = getItem(pIndex)->parent();
    // The root never gets an index of its own; the parent of a top-level row is the invalid index,
    // which getItem() turns back into the root.
    if (!parentItem || parentItem == rootItem)
        return QModelIndex();
    return createIndex(parentItem->childNumber(), 0, parentItem);
}

int TreeModel::rowCount(const QModelIndex &pParent) const
{
    if (pParent.isValid() && pParent.column() > 0)
        return 0;
    return getItem(pParent)->childCount();
}

int TreeModel::columnCount(const QModelIndex &) const
{
    // The same for every parent, as the columns are those of the header.
    return rootItem->columnCount();
}

QVariant TreeModel::data(const QModelIndex &pIndex, int pRole) const
{
    if (!pIndex.isValid() || (pRole != Qt::DisplayRole && pRole != Qt::EditRole))
        return QVariant();
    const QVariant value = getItem(pIndex)->data(pIndex.column());
    // An edit starts from the title as stored.
    if (pRole == Qt::DisplayRole && value.userType() == QMetaType::QString)
        return shownText(value.toString());
    return value;
}

QVariant TreeModel::headerData(int pSection, Qt::Orientation pOrientation, int pRole) const
{
    if (pOrientation == Qt::Horizontal && pRole == Qt::DisplayRole)
        return rootItem->data(pSection);
    return QVariant();
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &pIndex) const
{
    if (!pIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result =
        QAbstractItemModel::flags(pIndex) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    if (!getItem(pIndex)->getIsFolder())
        result |= Qt::ItemIsDropEnabled;
    return result;
}

bool TreeModel::setData(const QModelIndex &pIndex, const QVariant &pValue, int pRole)
{
    if (pRole != Qt::EditRole)
        return false;
    TreeItem *item = getItem(pIndex);
    QVariant value = pValue;
    // Column 0 is the title. The cleaned text goes to the item, to the record and into the file,
    // so all three agree.
    if (pIndex.column() == 0) {
        // A title as the file holds it; an empty one would lose the row, so the old stays.
        const QString title = stationText(pValue.toString());
        if (title.isEmpty()) {
            qDebug() << "Empty title refused for" << item->data(0).toString();
            return false;
        }
        value = title;
    }
    const bool accepted = item->setData(pIndex.column(), value);
    if (pIndex.column() == 0) {
        // radio() unpacks a station still held as its file line, so a renamed station is written
        // from its record from then on.
        if (RadioCL *radio = item->radio())
            radio->StationTitle = value.toString();
        // Saves for any accepted title, even an unchanged one; StationTreeEditor::editRadio()
        // relies on this to get edited streams into the file.
        saveToDisk();
    }
    if (accepted)
        emit dataChanged(pIndex, pIndex);
    return accepted;
}

bool TreeModel::setHeaderData(int pSection, Qt::Orientation pOrientation, const QVariant &pValue,
                              int pRole)
{
    if (pRole != Qt::EditRole || pOrientation != Qt::Horizontal)
        return false;
    const bool result = rootItem->setData(pSection, pValue);
    if (result)
        emit headerDataChanged(pOrientation, pSection, pSection);
    return result;
}

bool TreeModel::insertRows(int pPosition, int pRows, const QModelIndex &pParent)
{
    TreeItem *parentItem = getItem(pParent);
    // Outside the range 0 to childCount() no signals are sent, because announcing rows that do not
    // come would upset the proxy. The item gives the answer.
    if (pPosition < 0 || pPosition > parentItem->childCount())
        return parentItem->insertChildren(pPosition, pRows, rootItem->columnCount(), nullptr);
    // beginInsertRows() needs a last row that is not before the first, so inserting nothing ends
    // here, as a success.
    if (pRows <= 0)
        return true;
    // First and last row are both inclusive: 3 rows at position 2 are announced as 2 to 4. The new
    // rows have no record and so begin as folders.
    beginInsertRows(pParent, pPosition, pPosition + pRows - 1);
    const bool result =
        parentItem->insertChildren(pPosition, pRows, rootItem->columnCount(), nullptr);
    endInsertRows();
    return result;
}

void TreeModel::insertStations(int pRow, const QList<RadioCL *> &pStations,
                               const QModelIndex &pParent)
{
    if (pStations.isEmpty())
        return;
    TreeItem *parentItem = getItem(pParent);
    // One announcement covers the whole block, so the proxy and the view handle a long list as a
    // single change. pRow is not checked here: it must lie between 0 and the number of children.
    beginInsertRows(pParent, pRow, pRow + pStations.size() - 1);
    // Each station goes one row below the previous one, which keeps the order of the list; a fixed
    // row would reverse it.
    for (int i = 0; i < pStations.size(); ++i)
        parentItem->insertChildren(pRow + i, 1, rootItem->columnCount(), pStations.at(i));
    endInsertRows();
    saveToDisk();
}

bool TreeModel::removeRows(int pPosition, int pRows, const QModelIndex &pParent)
{
    TreeItem *parentItem = getItem(pParent);
    // Same split as in insertRows(): a range that does not fit is left to the item, without
    // signals. With 4 children, 2 rows at position 3 would end at 5 and do not fit.
    if (pRows <= 0 || pPosition < 0 || pPosition + pRows > parentItem->childCount())
        return parentItem->removeChildren(pPosition, pRows);
    beginRemoveRows(pParent, pPosition, pPosition + pRows - 1);
    const bool result = parentItem->removeChildren(pPosition, pRows);
    endRemoveRows();
    return result;
}

bool TreeModel::insertColumns(int pPosition, int pColumns, const QModelIndex &pParent)
{
    // Columns belong to the root whatever pParent is, so the range is checked against the root
    // alone.
    if (pColumns <= 0 || pPosition < 0 || pPosition > rootItem->columnCount())
        return rootItem->insertColumns(pPosition, pColumns);
    beginInsertColumns(pParent, pPosition, pPosition + pColumns - 1);
    const bool result = rootItem->insertColumns(pPosition, pColumns);
    endInsertColumns();
    return result;
}

bool TreeModel::removeColumns(int pPosition, int pColumns, const QModelIndex &pParent)
{
    if (pColumns <= 0 || pPosition < 0 || pPosition + pColumns > rootItem->columnCount())
        return rootItem->removeColumns(pPosition, pColumns);
    beginRemoveColumns(pParent, pPosition, pPosition + pColumns - 1);
    const bool result = rootItem->removeColumns(pPosition, pColumns);
    endRemoveColumns();
    // Without columns no row can be shown, so the top-level rows go too, with their subtrees.
    if (rootItem->columnCount() == 0)
        removeRows(0, rowCount());
    return result;
}

Qt::DropActions TreeModel::supportedDropActions() const
{
    qDebug() << "supportedDropActions";
    return Qt::CopyAction | Qt::MoveAction;
}

QModelIndex TreeModel::indexOf(TreeItem *pItem) const
{
    return pItem == rootItem ? QModelIndex() : createIndex(pItem->childNumber(), 0, pItem);
}

void TreeModel::moveItem(TreeItem *pItem, TreeItem *pFolder)
{
    const QModelIndex from = indexOf(pItem->parent());
    const int row = pItem->childNumber();
    // The item becomes the folder's last child, so the destination is the row after the present
    // last one: 3 if the folder has 3 children. beginMoveRows() refuses a move that changes
    // nothing within one parent, but itemsToMove() has already dropped items that are in the
    // folder.
    const int end = pFolder->childCount();
    beginMoveRows(from, row, row, indexOf(pFolder), end);
    pItem->parent()->moveChildTo(row, pFolder);
    endMoveRows();
}

QList<TreeItem *> TreeModel::itemsToMove(const QList<QPersistentModelIndex> &pItems,
                                         const QModelIndex &pFolder) const
{
    const TreeItem *folder = getItem(pFolder);
    QList<TreeItem *> items;
    // Only a folder can take rows; an invalid pFolder means the root, which is one.
    if (!folder->getIsFolder())
        return items;
    QSet<const TreeItem *> picked;
    for (const QPersistentModelIndex &index : pItems) {
        TreeItem *item = index.isValid() ? getItem(index) : nullptr;
        // Skips rows that are gone and rows given twice, for instance through indexes in several
        // columns, which share one item.
        if (!item || picked.contains(item))
            continue;
        // A folder cannot go into itself or its own subtree, since that would cut the branch off
        // from the root. One such item calls off the whole move, not only its own part.
        if (folder->isWithin(item))
            return {};
        picked.insert(item);
        items << item;
    }
    QList<TreeItem *> taken;
    for (TreeItem *item : qAsConst(items)) {
        // An item inside another picked one moves with it.
        bool carried = false;
        // If folder A and a station inside it are both picked, only A is taken; the station stays
        // in A and arrives with it.
        for (const TreeItem *up = item->parent(); up && !carried; up = up->parent())
            carried = picked.contains(up);
        if (!carried && item->parent() != folder)
            taken << item;
    }
    return taken;
}

bool TreeModel::canMoveInto(const QList<QPersistentModelIndex> &pItems,
                            const QModelIndex &pFolder) const
{
    // Uses the same selection as moveItems(), so it is true just when that call would move at
    // least one row.
    return !itemsToMove(pItems, pFolder).isEmpty();
}

int TreeModel::moveItems(const QList<QPersistentModelIndex> &pItems, const QModelIndex &pFolder)
{
    const QList<TreeItem *> items = itemsToMove(pItems, pFolder);
    if (items.isEmpty())
        return 0;
    TreeItem *folder = getItem(pFolder);
    for (TreeItem *item : items)
        qDebug() << "Moving" << item->data(0).toString() << "into" << folder->data(0).toString();
    if (items.size() == 1) {
        moveItem(items.first(), folder);
    } else {
        // One change of the layout for the whole move: the filter proxy and the view
        // sort once, however many rows move and from however many folders.
        emit layoutAboutToBeChanged();
        // Read only after the signal above, because the proxy may create persistent indexes of its
        // own while handling it, and those must be updated too.
        const QModelIndexList before = persistentIndexList();
        QVector<TreeItem *> held;
        held.reserve(before.size());
        // The items are noted before anything moves; their pointers stay the same, while row
        // numbers do not.
        for (const QModelIndex &index : before)
            held << getItem(index);

        const QSet<TreeItem *> moving(items.cbegin(), items.cend());
        QSet<TreeItem *> changed{folder};
        for (TreeItem *item : items)
            changed.insert(item->parent());
        for (TreeItem *parent : qAsConst(changed)) {
            // The target loses nothing, as none of the moved items was in it. It is in the set
            // because its rows are numbered again below.
            if (parent == folder)
                continue;
            QList<TreeItem *> &children = parent->childItems;
            children.erase(
                std::remove_if(children.begin(), children.end(),
                               [&moving](TreeItem *pChild) { return moving.contains(pChild); }),
                children.end());
        }
        // Runs after the removal, so that no item is in two child lists. The order is that of the
        // picked items, after the children already there.
        for (TreeItem *item : items) {
            item->parentItem = folder;
            folder->childItems.append(item);
        }

        // Rows changed only in the folders that lost or gained children.
        QHash<const TreeItem *, int> rows;
        // If a and c leave a folder holding a, b and c, b goes from row 1 to row 0; in a target
        // with 2 children they become rows 2 and 3.
        for (const TreeItem *parent : qAsConst(changed)) {
            for (int row = 0; row < parent->childItems.size(); ++row)
                rows.insert(parent->childItems.at(row), row);
        }
        QModelIndexList after;
        after.reserve(before.size());
        for (int i = 0; i < before.size(); ++i) {
            // An item not found has kept its parent and row, so its old index still holds. The
            // others get the new row with the same column and item.
            const auto row = rows.constFind(held.at(i));
            after << (row == rows.cend() ? before.at(i)
                                         : createIndex(*row, before.at(i).column(), held.at(i)));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
    // Once, after all rows are in place. The returned count leaves out items carried along and
    // those already in the folder.
    saveToDisk();
    return items.size();
}

void TreeModel::setupModelData(const QByteArray &pBytes, TreeItem *pParent)
{
    QBuffer buffer;
    buffer.setData(pBytes);
    buffer.open(QIODevice::ReadOnly);
    setupModelData(buffer, pParent);
}

// Rows are put into the items without insert signals, so a view or proxy that is already attached
// would not learn of them. The constructor calls it before anyone can connect.
void TreeModel::setupModelData(QIODevice &pList, TreeItem *pParent)
{
    qDebug() << "Setting up model data";
    // Two stacks of equal height: the open folders and the indentation at which the children of
    // each begin. The last entry is where the next line goes.
    QList<TreeItem *> parents{pParent};
    QList<int> indentations{0};

    forEachStationListLine(
        pList,
        [&](const QString &pLine) {
            int position = 0;
            while (position < pLine.length() && pLine.at(position) == QLatin1Char(' '))
                ++position;
            const QString itemText = pLine.mid(position);
            if (itemText.trimmed().isEmpty())
                return;

            // After "Rock", a line with one space puts Rock on the stack with indentation 1 and
            // becomes its child. However large the jump, only one level is opened. If the current
            // parent has no child yet, the line stays with that parent.
            if (position > indentations.last()) {
                // The last child of the current parent becomes the new parent.
                TreeItem *current = parents.last();
                if (current->childCount() > 0) {
                    parents << current->child(current->childCount() - 1);
                    indentations << position;
                }
            } else {
                // A line back at 0 closes all levels above the root. The root's own indentation is
                // 0 and position is never less, so the stack does not run empty.
                while (position < indentations.last() && !parents.isEmpty()) {
                    parents.pop_back();
                    indentations.pop_back();
                }
            }

            // Every station line holds a TAB; a line without one is a folder, also an empty one.
            TreeItem *parentItem = parents.last();
            const int row = parentItem->childCount();
            if (itemText.contains(QLatin1Char('\t'))) {
                QString title;
                QByteArray packed = packStation(itemText, title);
                // The station stays packed, and its record is made only when radio() is first
                // called, which saves that work for stations never used.
                parentItem->childItems.append(
                    new TreeItem(std::move(title), std::move(packed), parentItem));
            } else {
                parentItem->insertChildren(row, 1, rootItem->columnCount(), nullptr);
                parentItem->child(row)->setData(0, stationText(itemText));
            }
            // A station that gets a child becomes a folder.
            parentItem->setRadio(nullptr);
        },
        NulLines::KeepFolders);
    qDebug() << "Model data setup completed";
}

void TreeModel::saveToDisk()
{
    // Only noted here; SaveBatch's destructor makes up for it when the last hold ends.
    if (saveHolds > 0) {
        savePending = true;
        return;
    }
    qDebug() << "Saving model to disk";
    // Written to a temporary file and renamed over the list only when complete,
    // so a crash or a full disk never leaves a half-written station list.
    const QString fileName = listFile.fileName();
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "Unable to open " << fileName << out.errorString();
        reportSaveFailure(fileName, out.errorString());
        return;
    }
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const TreeItem *child : qAsConst(rootItem->childItems))
        saveBranchToDisk(stream, child, QString());
    // Flushed here so that write errors show in the status checked below, and errno is read
    // directly afterwards, before another call can overwrite it.
    stream.flush();
    // A failed write can leave the file's own error unset; the system's is still there.
    const QString writeError = QString::fromLocal8Bit(std::strerror(errno));
    // If the stream has failed, commit() is not called; QSaveFile then drops its temporary file
    // and the old list stays as it was.
    if (stream.status() != QTextStream::Ok || !out.commit()) {
        const QString reason = out.error() == QFileDevice::NoError ? writeError : out.errorString();
        qDebug() << "Unable to write " << fileName << reason;
        reportSaveFailure(fileName, reason);
    }
}

// From the event loop, so that a failure while the constructor installs the default
// list reaches the window too, which connects only after that.
void TreeModel::reportSaveFailure(const QString &pFileName, const QString &pReason)
{
    // The strings are captured by value because the caller's are gone when the call runs. With
    // this as its context the call is dropped if the model is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, pFileName, pReason] { emit saveFailed(pFileName, pReason); },
        Qt::QueuedConnection);
}

void TreeModel::saveBranchToDisk(QTextStream &pOut, const TreeItem *pItem,
                                 const QString &pIndent) const
{
    // Every field as the reader reads it back: no TAB or line end inside, no blank at
    // either end, and a title on every line.
    pOut << pIndent;
    const QString packedLine = pItem->packedFileLine();
    // A packed station is written from its stored line, so saving does not make a record for every
    // station in the list. The line is null for folders and once a record exists.
    if (!packedLine.isNull()) {
        pOut << packedLine;
    } else if (const RadioCL *radio = pItem->radio()) {
        QString title = stationText(radio->StationTitle);
        // A station with no usable title gets a substitute, so its line does not begin with an
        // empty field.
        if (title.isEmpty())
            title = fallbackTitle(radio->Playlist, radio->GetURL(0));
        // Title "Jazz" with playlist p and URLs a and b gives Jazz, p, a and b, each followed by a
        // TAB. The TABs are there even without URLs, so the line is read back as a station.
        pOut << title << '\t' << stationText(radio->Playlist) << '\t';
        const int count = radio->URLs ? radio->URLs->size() : 0;
        for (int i = 0; i < count; ++i)
            pOut << stationText(radio->GetURL(i)) << '\t';
    } else {
        // A TAB in the name would turn the folder into a station on reading, and an empty name
        // would make a blank line, which the reader skips, so the children would land under
        // another parent.
        const QString title = stationText(pItem->data(0).toString());
        pOut << (title.isEmpty() ? QCoreApplication::translate("MainWindow", "New folder") : title);
    }
    pOut << '\n';
    // One more space per level, which setupModelData() counts to find the parent again.
    const QString childIndent = pIndent + QLatin1Char(' ');
    for (const TreeItem *child : pItem->childItems)
        saveBranchToDisk(pOut, child, childIndent);
}
