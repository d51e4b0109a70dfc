#include "history/showhistory.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QWheelEvent>

#include "app/displaytext.h"
#include "app/identity.h"
#include "ui_showhistory.h"

namespace {

// Scroll positions closer than this to the top read the next older block.
constexpr int kLoadMargin = 20;

// A wheel turn or key that would move the view up.
bool scrollsUp(QEvent *pEvent)
{
    if (pEvent->type() == QEvent::Wheel)
        return static_cast<QWheelEvent *>(pEvent)->angleDelta().y() > 0;
    if (pEvent->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(pEvent);
    return key->key() == Qt::Key_PageUp ||
           (key->key() == Qt::Key_Home && (key->modifiers() & Qt::ControlModifier));
}

} // namespace

ShowHistory::ShowHistory(const QString &pFileName, QWidget *pParent)
    : BackgroundDragged(pParent), ui(new Ui_ShowHistory)
{
    ui->setupUi(this);
    // The text only ever grows by reading and appending: no undo history to keep.
    ui->teHistory->document()->setUndoRedoEnabled(false);
    readSettings();
    // The text edit gets its real size first, so that showing the dialog does not move
    // the view to the top and read a second block.
    ui->verticalLayout->activate();
    ui->historyLayout->activate();
    if (!reader.open(pFileName))
        qDebug() << "Error positioning history file its end";
    readNextBlock();
    connect(ui->teHistory->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ShowHistory::onEditScroll);
    ui->teHistory->installEventFilter(this);
    ui->teHistory->viewport()->installEventFilter(this);
}

ShowHistory::~ShowHistory()
{
    delete ui;
}

void ShowHistory::addView(QWidget *pView, const QString &pTitle)
{
    ui->twViews->addTab(pView, pTitle);
}

void ShowHistory::showView(QWidget *pView)
{
    ui->twViews->setCurrentWidget(pView);
}

void ShowHistory::readNextBlock()
{
    qDebug() << "Loading next block of history";
    if (reader.atStart())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text;
    if (!reader.readNextBlock(&text)) {
        qDebug() << "Error positioning in history file";
        QApplication::restoreOverrideCursor();
        return;
    }
    QTextEdit *edit = ui->teHistory;
    QTextDocument *document = edit->document();
    QScrollBar *bar = edit->verticalScrollBar();
    const bool first = document->isEmpty();
    const int oldTop = bar->value();
    const auto lineTop = [document](const QTextBlock &pBlock) {
        return qRound(document->documentLayout()->blockBoundingRect(pBlock).top());
    };
    const int oldFirstLine = lineTop(document->firstBlock());

    loading = true;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(shownText(text));
    // The cursor waits at the junction of the new block and the text shown before.
    edit->setTextCursor(cursor);
    if (first) {
        bar->setValue(bar->maximum()); // the newest entries in view
    } else {
        // The line the user was reading stays where it was on screen.
        bar->setValue(oldTop + lineTop(cursor.block()) - oldFirstLine);
    }
    loading = false;
    QApplication::restoreOverrideCursor();
}

void ShowHistory::onEditScroll(int pScrollPos)
{
    if (!loading && pScrollPos < kLoadMargin)
        readNextBlock();
}

void ShowHistory::OnHistoryChanged(const QString &pNewLine)
{
    QScrollBar *bar = ui->teHistory->verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QTextDocument *document = ui->teHistory->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // The text mirrors the file: the entry goes on a line of its own, and its LF
    // leaves the next line empty as the file's end does.
    if (!document->lastBlock().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(shownText(pNewLine) + QLatin1Char('\n'));
    if (atBottom)
        bar->setValue(bar->maximum());
}

void ShowHistory::reject()
{
    writeSettings();
    QDialog::reject();
}

void ShowHistory::readSettings()
{
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    resize(settings.value("HistWinSizeX", width()).toInt(),
           settings.value("HistWinSizeY", height()).toInt());
}

void ShowHistory::writeSettings()
{
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    settings.setValue("HistWinSizeX", width());
    settings.setValue("HistWinSizeY", height());
}

bool ShowHistory::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // At the very top the scroll bar cannot move, so it reports nothing; a short
    // newest block that fits the view would otherwise hide everything older.
    // The step is used up by the load, as a scroll bar move would be.
    QScrollBar *bar = ui->teHistory->verticalScrollBar();
    if (scrollsUp(pEvent) && bar->value() == bar->minimum() && !reader.atStart()) {
        readNextBlock();
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}
