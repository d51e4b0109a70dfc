// One GET to a station directory, bounded in size and time.
#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

struct DirectoryReply
{
    QByteArray body;               // empty when a body reader took it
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

    // Hands the body of a successful answer to pReader piece by piece as it arrives,
    // instead of collecting it; the reader returns false to stop the download (the
    // request then finishes without an error of its own). Set it before returning to
    // the event loop.
    using BodyReader = std::function<bool(const QByteArray &pPiece)>;
    void setBodyReader(BodyReader pReader);

signals:
    void finished(const DirectoryReply &pReply);

private:
    enum class Stop
    {
        None,
        TimedOut,
        TooLarge,
        Rejected // by the body reader
    };

    void readBody();
    void checkLength();
    void stop(Stop pWhy);
    void complete();

    QNetworkReply *reply = nullptr; // owned; deleted with this object
    QByteArray body;
    qint64 received = 0;
    BodyReader reader;
    Stop stopped = Stop::None;
    QTimer deadline;
};
