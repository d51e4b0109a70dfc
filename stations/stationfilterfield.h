// Marks the filter line when its text is matched as plain text, and says why.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class TreeSortFilterProxyModel;

// Child of the field; follows the proxy's filterNoteChanged(). Main thread only.
class StationFilterField : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StationFilterField)
public:
    StationFilterField(QLineEdit *pField, TreeSortFilterProxyModel *pProxy);

private:
    void showNote(const QString &pNote);

    QLineEdit *field; // the parent
    const QString plainStyle;
    const QString plainToolTip;
};
