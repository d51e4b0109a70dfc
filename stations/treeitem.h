// One node of the station tree: a folder, or a station when it holds a record.
#pragma once

#include <QList>
#include <QVariant>
#include <QVector>

class RadioCL;

// Owns its children; the parent is a plain back-pointer. The record is shared with
// playback through RadioCL::retain()/release(). Main thread only.
class TreeItem
{
public:
    TreeItem(const QVector<QVariant> &pData, RadioCL *pRadio, TreeItem *pParent = nullptr);
    ~TreeItem();
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    bool getIsFolder() const { return radio == nullptr; }
    TreeItem *child(int pRow) const;
    int childCount() const { return childItems.count(); }
    int childNumber() const;
    int columnCount() const { return itemData.count(); }
    QVariant data(int pColumn) const;
    bool setData(int pColumn, const QVariant &pValue);
    bool insertChildren(int pPosition, int pCount, int pColumns, RadioCL *pRadio);
    bool removeChildren(int pPosition, int pCount);
    // Hands the child at pRow, with its subtree, to pFolder as its last child.
    void moveChildTo(int pRow, TreeItem *pFolder);
    // Whether this item is pAncestor or lies below it.
    bool isWithin(const TreeItem *pAncestor) const;
    bool insertColumns(int pPosition, int pColumns);
    bool removeColumns(int pPosition, int pColumns);
    TreeItem *parent() const { return parentItem; }

    // Attaches a record (or none, making the item a folder).
    void setRadio(RadioCL *pRadio);

    QList<TreeItem *> childItems;
    QVector<QVariant> itemData;
    TreeItem *parentItem = nullptr;
    RadioCL *radio = nullptr;
};
