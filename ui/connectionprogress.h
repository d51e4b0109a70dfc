// The modal dialog shown while a station connects and pre-buffers.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class Ui_ConnectionProgress;

// Main thread only. Its run ends accepted (1) when the connection is established,
// rejected (0) on Cancel. OnConnectionFailed sets the result code and shows the
// reason; the dialog stays open until the user closes it. While it shows and
// waits for a connection (not while it shows why one failed), the
// application shows the wait cursor.
class ConnectionProgress final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(ConnectionProgress)
public:
    // Result code left by OnConnectionFailed().
    static constexpr int Failed = 3;

    explicit ConnectionProgress(const QString &pTitle, QWidget *pParent = nullptr);
    ~ConnectionProgress() override;

    void setTitle(const QString &pTitle);
    void ChangeURL(const QString &pURL);
    void setShadow(QPushButton *pButton);
    // The reason of a failure is on show (until the next address is tried).
    bool hasFailed() const { return failedShown; }

public slots:
    void OnConnectionProgressUpdate(int pProgress);
    void OnConnectionEstablished();
    // pReason: the last failure's short text, maybe empty.
    void OnConnectionFailed(const QString &pReason = QString());

private slots:
    void on_pbCancel_clicked();

protected:
    void showEvent(QShowEvent *pEvent) override;
    void hideEvent(QHideEvent *pEvent) override;

private:
    void showFailed(bool pFailed);
    void followWaitCursor();

    Ui_ConnectionProgress *ui; // owned
    bool failedShown = false;
    bool waitCursor = false; // this dialog's wait cursor is on the application's stack
};
