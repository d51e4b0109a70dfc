/*
 * Shows the proxy's filter note on the line edit. A note brings a marked style and its own
 * tooltip; an empty one restores the style sheet and tooltip read at construction, so those must
 * be set before this object is created.
 */
#include "stations/stationfilterfield.h"

#include <QLineEdit>
#include <QToolTip>

#include "stations/treesortfilterproxymodel.h"

namespace {
const char kMarkedStyle[] =
    "QLineEdit { background: rgb(255, 228, 196); border: 1px solid rgb(200, 90, 60); }";
}

StationFilterField::StationFilterField(QLineEdit *pField, TreeSortFilterProxyModel *pProxy)
    : QObject(pField), field(pField), plainStyle(pField->styleSheet()),
      plainToolTip(pField->toolTip())
{
    connect(pProxy, &TreeSortFilterProxyModel::filterNoteChanged, this,
            &StationFilterField::showNote);
}

void StationFilterField::showNote(const QString &pNote)
{
    field->setStyleSheet(pNote.isEmpty() ? plainStyle : QString::fromLatin1(kMarkedStyle));
    field->setToolTip(pNote.isEmpty() ? plainToolTip : pNote);
    // A visible field shows the note at once below its left edge; a hidden one only keeps it as
    // its tooltip.
    if (pNote.isEmpty())
        QToolTip::hideText();
    else if (field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), pNote, field);
}
