// One GET to a station directory, bounded in size and time.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

struct DirectoryReply
{
    QByteArray body;
    QString error;                 // empty on success; a sentence for the user
    bool tryAnotherServer = false; // the server did not answer, or failed itself (5xx)
};

// Sends the request at once through pManager with the player's user agent and the
// configured proxy (the Proxy* globals), and emits finished() exactly once, never
// from inside the constructor. Deleting it earlier cancels it silently. Main thread.
class DirectoryRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DirectoryRequest)
public:
    static constexpr int kTimeoutMs = 20000;
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    DirectoryRequest(QNetworkAccessManager *pManager, const QUrl &pUrl, QObject *pParent);
    ~DirectoryRequest() override;

    // "Wavoria/<version>"
    static QByteArray userAgent();

signals:
    void finished(const DirectoryReply &pReply);

private:
    enum class Stop
    {
        None,
        TimedOut,
        TooLarge
    };

    void readBody();
    void checkLength();
    void stop(Stop pWhy);
    void complete();

    QNetworkReply *reply = nullptr; // owned; deleted with this object
    QByteArray body;
    Stop stopped = Stop::None;
    QTimer deadline;
};
