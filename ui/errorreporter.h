// The one way an error reaches the user: message boxes, and an audio-library
// failure in words.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// Main thread only. No box waits in a nested event loop once the program
// runs: a modal box blocks the other windows and returns at once.
class ErrorReporter
{
    Q_DECLARE_TR_FUNCTIONS(ErrorReporter)
public:
    explicit ErrorReporter(QWidget *pWindow);
    ~ErrorReporter();
    ErrorReporter(const ErrorReporter &) = delete;
    ErrorReporter &operator=(const ErrorReporter &) = delete;

    // A standard box with one OK button; a null title reads "Wavoria". A
    // position with both coordinates 0 or more moves the box there. A modal
    // box deletes itself when closed; the last non-modal one is kept until
    // the next box finds it closed.
    void MsgBox(const QString &pText, const QString &pTitle, bool pModal, int pX, int pY,
                bool pWithParent);
    // An audio-library failure: the message, the library's error code and its
    // description.
    void Error(const char *pMessage, int pCode, bool pModal);
    // A start-up failure, before the event loop runs: returns once the user
    // has closed the box.
    void ErrorMsgBox(const char *pText, unsigned pCode);
    // The same box once the event loop runs: shown, not waited for; it goes
    // when closed (its finished() tells when).
    QMessageBox *startupErrorBox(const char *pText, unsigned pCode);

private:
    QWidget *window_;
    QPointer<QMessageBox> lastBox_; // the last non-modal box
};
