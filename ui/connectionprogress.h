// The modal dialog shown while a station connects and pre-buffers.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class Ui_ConnectionProgress;

// Main thread only. Its run ends accepted (1) when the connection is established,
// rejected (0) on Cancel; OnConnectionFailed only sets the result code.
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

public slots:
    void OnConnectionProgressUpdate(int pProgress);
    void OnConnectionEstablished();
    void OnConnectionFailed();

private slots:
    void on_pbCancel_clicked();

private:
    Ui_ConnectionProgress *ui; // owned
};
