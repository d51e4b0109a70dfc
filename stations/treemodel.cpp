#include "stations/treemodel.h"

#include <QDebug>
#include <QSaveFile>
#include <QTextStream>

#include "app/apppath.h"
#include "stations/radiocl.h"
#include "stations/stationlisttext.h"
#include "stations/treeitem.h"

namespace {
const char kDefaultList[] = ":/radiolist.txt";
}

TreeModel::TreeModel(QObject *pParent) : QAbstractItemModel(pParent)
{
    const QString localPath = GetAppDataDir();
    listFile.setFileName(localPath);
    if (!listFile.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open " << localPath;
        QFile create(localPath);
        if (create.open(QIODevice::WriteOnly | QIODevice::Text))
            create.close();
        else
            qDebug() << "Unable to create " << localPath;
        listFile.setFileName(kDefaultList);
        listFile.open(QIODevice::ReadOnly);
    }

    rootItem = new TreeItem({QStringLiteral("Title")}, nullptr);
    setupModelData(stationListLines(listFile.readAll()), rootItem);
    listFile.close();

    if (listFile.fileName() != localPath) {
        // First start: the compiled-in list becomes the user's list.
        listFile.setFileName(localPath);
        saveToDisk();
    }
}

TreeModel::~TreeModel()
{
    delete rootItem;
}

QString TreeModel::GetAppDataDir()
{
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
    return rootItem->columnCount();
}

QVariant TreeModel::data(const QModelIndex &pIndex, int pRole) const
{
    if (!pIndex.isValid() || (pRole != Qt::DisplayRole && pRole != Qt::EditRole))
        return QVariant();
    return getItem(pIndex)->data(pIndex.column());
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
    Qt::ItemFlags result = QAbstractItemModel::flags(pIndex) | Qt::ItemIsEditable;
    if (!getItem(pIndex)->getIsFolder())
        result |= Qt::ItemIsDropEnabled;
    return result;
}

bool TreeModel::setData(const QModelIndex &pIndex, const QVariant &pValue, int pRole)
{
    if (pRole != Qt::EditRole)
        return false;
    TreeItem *item = getItem(pIndex);
    const bool accepted = item->setData(pIndex.column(), pValue);
    if (pIndex.column() == 0) {
        if (item->radio)
            item->radio->StationTitle = pValue.toString();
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
    if (pPosition < 0 || pPosition > parentItem->childCount())
        return parentItem->insertChildren(pPosition, pRows, rootItem->columnCount(), nullptr);
    if (pRows <= 0)
        return true;
    beginInsertRows(pParent, pPosition, pPosition + pRows - 1);
    const bool result =
        parentItem->insertChildren(pPosition, pRows, rootItem->columnCount(), nullptr);
    endInsertRows();
    return result;
}

bool TreeModel::removeRows(int pPosition, int pRows, const QModelIndex &pParent)
{
    TreeItem *parentItem = getItem(pParent);
    if (pRows <= 0 || pPosition < 0 || pPosition + pRows > parentItem->childCount())
        return parentItem->removeChildren(pPosition, pRows);
    beginRemoveRows(pParent, pPosition, pPosition + pRows - 1);
    const bool result = parentItem->removeChildren(pPosition, pRows);
    endRemoveRows();
    return result;
}

bool TreeModel::insertColumns(int pPosition, int pColumns, const QModelIndex &pParent)
{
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
    if (rootItem->columnCount() == 0)
        removeRows(0, rowCount());
    return result;
}

Qt::DropActions TreeModel::supportedDropActions() const
{
    qDebug() << "supportedDropActions";
    return Qt::CopyAction | Qt::MoveAction;
}

void TreeModel::setupModelData(const QStringList &pLines, TreeItem *pParent)
{
    qDebug() << "Setting up model data";
    QList<TreeItem *> parents{pParent};
    QList<int> indentations{0};

    for (const QString &line : pLines) {
        int position = 0;
        while (position < line.length() && line.at(position) == QLatin1Char(' '))
            ++position;
        const QString lineData = line.mid(position).trimmed();
        if (lineData.isEmpty())
            continue;

        const QStringList fields = lineData.split(QLatin1Char('\t'));
        if (position > indentations.last()) {
            // The last child of the current parent becomes the new parent.
            TreeItem *current = parents.last();
            if (current->childCount() > 0) {
                parents << current->child(current->childCount() - 1);
                indentations << position;
            }
        } else {
            while (position < indentations.last() && !parents.isEmpty()) {
                parents.pop_back();
                indentations.pop_back();
            }
        }

        auto *radio = new RadioCL(fields.value(0), fields.value(1), new QStringList(fields.mid(2)));
        TreeItem *parentItem = parents.last();
        parentItem->insertChildren(parentItem->childCount(), 1, rootItem->columnCount(), radio);
        // A station that gets a child becomes a folder.
        parentItem->setRadio(nullptr);
    }
    qDebug() << "Model data setup completed";
}

void TreeModel::saveToDisk()
{
    qDebug() << "Saving model to disk";
    // Written to a temporary file and renamed over the list only when complete,
    // so a crash or a full disk never leaves a half-written station list.
    QSaveFile out(listFile.fileName());
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "Unable to open " << listFile.fileName();
        return;
    }
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const TreeItem *child : qAsConst(rootItem->childItems))
        saveBranchToDisk(stream, child, QString());
    stream.flush();
    if (stream.status() != QTextStream::Ok || !out.commit())
        qDebug() << "Unable to write " << listFile.fileName() << out.errorString();
}

void TreeModel::saveBranchToDisk(QTextStream &pOut, const TreeItem *pItem,
                                 const QString &pIndent) const
{
    pOut << pIndent;
    if (const RadioCL *radio = pItem->radio) {
        pOut << radio->StationTitle << '\t' << radio->Playlist << '\t';
        const int count = radio->URLs ? radio->URLs->size() : 0;
        for (int i = 0; i < count; ++i)
            pOut << radio->GetURL(i) << '\t';
    } else {
        pOut << pItem->data(0).toString();
    }
    pOut << '\n';
    const QString childIndent = pIndent + QLatin1Char(' ');
    for (const TreeItem *child : pItem->childItems)
        saveBranchToDisk(pOut, child, childIndent);
}
