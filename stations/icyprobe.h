// Older stream servers answer "ICY 200 OK" instead of an HTTP status line, which Qt's
// HTTP client refuses; this asks such a server directly.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

struct IcyAnswer
{
    bool isStream = false; // the server answered "ICY 200"
    QString name;          // its icy-name header, empty when there is none
};

// One GET to the host of an address over plain TCP (no proxy), reading at most the
// answer's head. Main thread only; deleting the probe ends it silently.
class IcyProbe : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IcyProbe)
public:
    explicit IcyProbe(QObject *pParent = nullptr);
    ~IcyProbe() override;

    // Connects; finished() follows once, after pTimeoutMs at the latest.
    void start(const QUrl &pUrl, int pTimeoutMs);

signals:
    void finished(const IcyAnswer &pAnswer);

private:
    void readHead();
    void conclude();

    QTcpSocket socket;
    QTimer deadline; // single shot
    QUrl url;
    QByteArray head;
    bool done = false;
};

// A header value as text: UTF-8 when it is valid UTF-8, else Latin-1; trimmed.
QString icyHeaderText(const QByteArray &pBytes);
