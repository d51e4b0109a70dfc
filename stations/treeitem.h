// One node of the station tree: a folder, or a station when it holds a record.
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVector>

class RadioCL;

// Owns its children; the parent is a plain back-pointer. The record is shared with
// playback through RadioCL::retain()/release(). A station read from the list file
// stays packed (see stationrecord.h) until its record is first asked for; from then
// on its title lives in the record alone. Main thread only.
class TreeItem
{
public:
    TreeItem(const QVector<QVariant> &pData, RadioCL *pRadio, TreeItem *pParent = nullptr);
    // A station of the list file, packed by packStation().
    TreeItem(QString pTitle, QByteArray pPacked, TreeItem *pParent);
    ~TreeItem();
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    bool getIsFolder() const { return station == nullptr && packedTitle.isNull(); }
    // The station's record, made on first use; null for a folder.
    RadioCL *radio() const;
    // Whether pRadio is this item's record, without making it.
    bool holds(const RadioCL *pRadio) const { return pRadio && station == pRadio; }
    // The line the list file holds for a packed station; null for a folder and once
    // the record is made.
    QString packedFileLine() const;
    TreeItem *child(int pRow) const;
    int childCount() const { return childItems.count(); }
    int childNumber() const;
    int columnCount() const;
    // Column 0 of a station read from the file: its packed title, then its record's.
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
    QVector<QVariant> itemData; // empty for a station read from the file: see data()
    TreeItem *parentItem = nullptr;

private:
    // Gives a station read from the file its title in itemData, as other items have.
    void keepTitleInItem();

    mutable RadioCL *station = nullptr; // retained; null while packed
    mutable QString packedTitle;        // null once the record is made
    mutable QByteArray packed;          // playlist and URLs while packed
};
