/*
 * Builds the program's message boxes. MsgBox() serves the running program, and Error() goes
 * through it after putting an audio-library code into words; the two start-up boxes share
 * fillStartupBox(). Only ErrorMsgBox() waits for the user, while the others show their box and
 * return.
 */
#include "ui/errorreporter.h"

#include <QDebug>
#include <QMessageBox>

#include "app/displaytext.h"
#include "engine/basserrors.h"

ErrorReporter::ErrorReporter(QWidget *pWindow) : window_(pWindow) {}

ErrorReporter::~ErrorReporter()
{
    delete lastBox_;
}

void ErrorReporter::MsgBox(const QString &pText, const QString &pTitle, bool pModal, int pX, int pY,
                           bool pWithParent)
{
    // A closed non-modal box is only hidden, as it lacks WA_DeleteOnClose, so it is freed here;
    // one still on screen stays. The QPointer is null if the parent window has already deleted the
    // box.
    if (lastBox_ && !lastBox_->isVisible())
        delete lastBox_;
    auto *box = new QMessageBox(pWithParent ? window_ : nullptr);
    // Messages may quote file names made from track titles: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(shownText(pText));
    box->setWindowTitle(pTitle.isNull() ? tr("Wavoria") : pTitle);
    box->setStandardButtons(QMessageBox::Ok);
    if (pX >= 0 && pY >= 0)
        box->move(pX, pY);
    if (pModal) {
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
    } else {
        lastBox_ = box;
        box->setModal(false);
    }
    box->show();
    box->raise();
    box->activateWindow();
}

void ErrorReporter::Error(const char *pMessage, int pCode, bool pModal)
{
    const QString text = bassErrorText(pMessage, pCode, BassErrorMap);
    qDebug() << "Error:" << text;
    MsgBox(text, tr("Wavoria"), pModal, -1, -1, true);
}

namespace {

void fillStartupBox(QMessageBox *pBox, const char *pText, unsigned pCode)
{
    pBox->setTextFormat(Qt::PlainText);
    pBox->setText(startupErrorText(pText, pCode));
    pBox->setWindowTitle(ErrorReporter::tr("Wavoria - Error"));
    pBox->setStandardButtons(QMessageBox::Ok);
}

} // namespace

void ErrorReporter::ErrorMsgBox(const char *pText, unsigned pCode)
{
    // The box can live on the stack because exec() returns only after it is closed.
    QMessageBox box(window_);
    fillStartupBox(&box, pText, pCode);
    box.exec();
}

QMessageBox *ErrorReporter::startupErrorBox(const char *pText, unsigned pCode)
{
    auto *box = new QMessageBox(window_);
    fillStartupBox(box, pText, pCode);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once. The box deletes itself on closing, so the caller must not use the
    // returned pointer after that.
    box->open();
    box->raise();
    box->activateWindow();
    return box;
}
