// The history viewer: the listening history as read-only text, newest at the
// bottom. Older blocks are read only when the user scrolls to the top, so a
// history of any size opens at once. Entries written meanwhile are appended live.
#pragma once

#include <QDialog>
#include <QString>

#include "history/historyblockreader.h"
#include "widgets/backgrounddrag.h"
#include "widgets/windowchrome.h"

class Ui_ShowHistory;

// Main thread only.
class ShowHistory final : public BackgroundDragged<QDialog>
{
    Q_OBJECT
    Q_DISABLE_COPY(ShowHistory)
public:
    explicit ShowHistory(const QString &pFileName, QWidget *pParent = nullptr);
    ~ShowHistory() override;

    // Another view beside the history, on a tab of its own.
    void addView(QWidget *pView, const QString &pTitle);
    void showView(QWidget *pView);

    // Puts the block before the read-back boundary in front of the text shown.
    void readNextBlock();

public slots:
    // Scroll bar moves: near the top the next older block is read.
    void onEditScroll(int pScrollPos);
    // One entry as written to the file, without its final LF.
    void OnHistoryChanged(const QString &pNewLine);
    // Escape or the close button: the size is kept and the viewer only hides.
    void reject() override;

protected:
    // Scrolling up where the scroll bar cannot move further also asks for more.
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    void readSettings();
    void writeSettings();

    Ui_ShowHistory *ui;
    HistoryBlockReader reader;
    bool loading = false; // the view moves by itself while a block goes in
};
