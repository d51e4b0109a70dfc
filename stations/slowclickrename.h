// Renaming in the station tree by a slow second click on the current row.
#pragma once

#include <QObject>
#include <QTimer>

class QTreeView;

// A click starts a timer of the system's double-click interval. When it runs out the
// view's in-place editor opens on the current row, unless the current row changed
// since the last time-out (the click only selected a row) or a double click came
// first (that plays the station). Main thread only.
class SlowClickRename : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SlowClickRename)
public:
    // pView is not owned and must outlive this object.
    explicit SlowClickRename(QTreeView *pView, QObject *pParent = nullptr);

    void clicked();
    void currentChanged();
    void doubleClicked();

private:
    void singleClickTimeout();

    QTreeView *view;
    QTimer singleClickTimer; // single shot
    bool bSelectionChanged = false;
};
