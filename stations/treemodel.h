// The station tree as a one-column item model, loaded from and saved to the
// station list file.
#pragma once

#include <QAbstractItemModel>
#include <QFile>
#include <QList>
#include <QPersistentModelIndex>
#include <QStringList>

class QTextStream;
class RadioCL;
class TreeItem;

// Main thread only.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TreeModel(QObject *pParent = nullptr);
    ~TreeModel() override;

    static QString GetAppDataDir();
    TreeItem *getItem(const QModelIndex &pIndex) const;

    QModelIndex index(int pRow, int pColumn,
                      const QModelIndex &pParent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &pIndex) const override;
    int rowCount(const QModelIndex &pParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &pParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &pIndex, int pRole) const override;
    QVariant headerData(int pSection, Qt::Orientation pOrientation,
                        int pRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &pIndex) const override;
    bool setData(const QModelIndex &pIndex, const QVariant &pValue,
                 int pRole = Qt::EditRole) override;
    bool setHeaderData(int pSection, Qt::Orientation pOrientation, const QVariant &pValue,
                       int pRole = Qt::EditRole) override;
    bool insertRows(int pPosition, int pRows, const QModelIndex &pParent = QModelIndex()) override;
    bool removeRows(int pPosition, int pRows, const QModelIndex &pParent = QModelIndex()) override;
    bool insertColumns(int pPosition, int pColumns,
                       const QModelIndex &pParent = QModelIndex()) override;
    bool removeColumns(int pPosition, int pColumns,
                       const QModelIndex &pParent = QModelIndex()) override;
    Qt::DropActions supportedDropActions() const override;
    // Moves the items, each with its subtree, into the folder pFolder (invalid: the
    // top level), after its children, and saves once. Items already there and items
    // below another moved item stay where they are; when pFolder is one of the items
    // or lies below one, nothing moves. Returns how many items moved.
    int moveItems(const QList<QPersistentModelIndex> &pItems, const QModelIndex &pFolder);
    // Takes the records over and adds them as stations at pRow of pParent, in this
    // order and in one change, then saves once. The records are normalized already.
    void insertStations(int pRow, const QList<RadioCL *> &pStations,
                        const QModelIndex &pParent = QModelIndex());
    // Whether moveItems() would move any of them there.
    bool canMoveInto(const QList<QPersistentModelIndex> &pItems, const QModelIndex &pFolder) const;

    // Reads the station list file's bytes into the children of pParent.
    void setupModelData(const QByteArray &pBytes, TreeItem *pParent);
    // The same from an open device, line by line.
    void setupModelData(QIODevice &pList, TreeItem *pParent);
    // Rewrites the whole file. On failure the old file stays whole, the tree keeps the
    // change, saveFailed() follows from the event loop, and the next save tries again.
    void saveToDisk();
    // While one lives, saves wait and are made once when the last one ends: a
    // change made of many steps (an import) writes the file once.
    class SaveBatch
    {
    public:
        explicit SaveBatch(TreeModel &pModel) : model_(pModel) { ++model_.saveHolds; }
        ~SaveBatch();
        SaveBatch(const SaveBatch &) = delete;
        SaveBatch &operator=(const SaveBatch &) = delete;

    private:
        TreeModel &model_;
    };

signals:
    void saveFailed(const QString &pFileName, const QString &pReason);

private:
    QModelIndex indexOf(TreeItem *pItem) const;
    // Makes pItem, with its subtree, the last child of pFolder. Does not save.
    void moveItem(TreeItem *pItem, TreeItem *pFolder);
    // The items that a move into pFolder takes, in order; empty when it is refused.
    QList<TreeItem *> itemsToMove(const QList<QPersistentModelIndex> &pItems,
                                  const QModelIndex &pFolder) const;
    void reportSaveFailure(const QString &pFileName, const QString &pReason);
    void saveBranchToDisk(QTextStream &pOut, const TreeItem *pItem, const QString &pIndent) const;

    TreeItem *rootItem = nullptr;
    int saveHolds = 0;        // SaveBatch objects alive
    bool savePending = false; // a save waits for the last of them
    QFile listFile;
};
