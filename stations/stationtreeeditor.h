// The editing commands of the station tree: add a station, new folder, rename,
// edit and delete, with the placement rules for new rows and the context menu.
#pragma once

#include <functional>

#include <QByteArray>
#include <QModelIndex>
#include <QString>

class DelConfirmDialogCL;
class QAction;
class QMenu;
class QPoint;
class QTreeView;
class RadioEdit;
class QWidget;
class RadioCL;
class StationExtras;
class TreeItem;
class TreeModel;
class TreeSortFilterProxyModel;

// The window's actions that the tree's context menu shows and that the commands
// enable or disable. Owned by the window.
struct StationTreeActions
{
    QAction *insertRow = nullptr;   // "Add station"
    QAction *removeRow = nullptr;   // "Delete"
    QAction *insertChild = nullptr; // "New folder"
    QAction *editRadio = nullptr;   // "Edit radio"
    QAction *renameRow = nullptr;   // "Rename"
};

// Works on the view's (proxy) indexes and maps them to the model before it touches
// an item; an invalid source index stands for the root. Every command that changes
// the tree rewrites the station list file. Main thread only; the dialogs run modally.
class StationTreeEditor
{
public:
    // Nothing is owned; all must outlive the editor.
    StationTreeEditor(TreeModel *pModel, TreeSortFilterProxyModel *pProxy, QTreeView *pView,
                      const StationTreeActions &pActions);
    StationTreeEditor(const StationTreeEditor &) = delete;
    StationTreeEditor &operator=(const StationTreeEditor &) = delete;

    // Where the edit dialog's title encoding is kept; none: the dialog offers none.
    void setStationExtras(StationExtras *pExtras) { extras = pExtras; }
    // Where the edit dialog's logo comes from and goes to: the file of a key
    // (empty: none), and a file the user chose for a key (empty answer: kept).
    struct Logos
    {
        std::function<QString(const QString &pKey)> fileOf;
        std::function<QString(const QString &pKey, const QString &pFile)> use;
    };
    void setLogos(Logos pLogos) { logos = std::move(pLogos); }

    // "Add station": the edit dialog on a new record, added at the current row on "Ok".
    void insertStation(QWidget *pDialogParent);
    // Takes pRadio over. It goes first into the folder at pIndex, or beside the station
    // at pIndex, or to the top level for an invalid index, and becomes current. pIndex
    // is the view's (proxy) index, or the model's own for a row that the filter may
    // hide. Returns its source index; invalid when it could not be added.
    QModelIndex AddStation(const QModelIndex &pIndex, RadioCL *pRadio);
    // The same for many, all into the one folder, in one change and with one save;
    // the last becomes current.
    void AddStations(const QModelIndex &pIndex, const QList<RadioCL *> &pRadios);
    // "New folder" beside or inside the current row (at the top level after a menu on
    // empty space), with the in-place editor open on it. Returns its source index.
    QModelIndex insertSubfolder();
    // "Rename": the in-place editor on the current row.
    void renameRow();
    // "Edit radio" on the current station. True when the user confirmed.
    bool editRadio(QWidget *pDialogParent);
    // "Delete" after asking. True when a row was removed.
    bool removeRow(QWidget *pDialogParent);
    // The record of the current row; null for a folder or no current row.
    RadioCL *getSelectedRadio() const;
    // The station item of an activated row (double click or Return), to be played;
    // null for an invalid index or a folder.
    TreeItem *activatedStation(const QModelIndex &pIndex) const;

    // The context menu for a position in the view's viewport; deletes itself when it
    // closes. Remembers whether it was opened on empty space, for "New folder".
    QMenu *contextMenu(const QPoint &pPos, QWidget *pParent);
    bool menuOnEmptySpace() const { return menuWasOnEmptySpace; }
    // Enables the actions and the play button for the current row.
    void updateActions(QWidget *pPlayButton, bool pPlaying) const;

    static const char kContextMenuStyle[];

private:
    QModelIndex currentSourceIndex() const;
    void keepTitleEncoding(const QString &pKeyBefore, const RadioCL &pRadio,
                           const QByteArray &pEncoding);
    void offerLogo(RadioEdit &pDialog, const RadioCL &pRadio) const;
    void keepLogo(const RadioEdit &pDialog, const RadioCL &pRadio) const;
    // Where a new row goes: the folder at pSource itself, else the folder holding it.
    QModelIndex placementParent(const QModelIndex &pSource) const;

    TreeModel *model;
    TreeSortFilterProxyModel *proxy;
    QTreeView *view;
    StationTreeActions actions;
    bool menuWasOnEmptySpace = false;
    StationExtras *extras = nullptr;
    Logos logos;
};
