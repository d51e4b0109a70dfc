// Searching a public station directory and reporting the stations played from it.
#pragma once

#include <memory>

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>

#include "online/stationdirectoryanswer.h"

class DirectoryAnswerReader;
struct DirectoryReply;
class DirectoryRequest;

// Which directory to ask: none, one fixed address, or the public directory whose
// servers are listed at serverList (reached with that list's scheme).
struct DirectoryLocation
{
    enum class Kind
    {
        Off,
        Fixed,
        Public
    };
    Kind kind = Kind::Public;
    QUrl address;    // Fixed: scheme, host, optional port; invalid when the setting is not one
    QString setting; // the configured text, for messages
    QUrl serverList = QUrl(QStringLiteral("https://all.api.radio-browser.info/json/servers"));

    // From the "directoryhost" key: missing gives the public directory, an empty
    // value turns finding stations off.
    static DirectoryLocation fromConfig(bool pKeyPresent, const QString &pValue);
};

// Asynchronous: search() returns at once and searchFinished or searchFailed follows,
// for the latest search only. Main thread only.
class StationDirectory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StationDirectory)
public:
    explicit StationDirectory(const DirectoryLocation &pLocation, QObject *pParent = nullptr);
    ~StationDirectory() override;

    // False when the configuration turned finding stations off.
    bool isEnabled() const;
    bool isSearching() const;

    // GET {directory}/json/stations/search?name=<text>&... A search still running
    // is cancelled and never reported. When off, it only writes a trace line.
    void search(const QString &pText);
    void cancel();

    // GET {directory}/json/url/<uuid>: the directory counts what its users play.
    // The answer is not used; a station without an id sends nothing.
    void reportPlayed(const FoundStation &pStation);

    // The directory server that answers now; empty before the public one is found.
    QUrl currentServer() const;

signals:
    void searchFinished(const QString &pText, const QVector<FoundStation> &pStations);
    void searchFailed(const QString &pText, const QString &pReason);

private:
    void askForServers();
    void serversArrived(const DirectoryReply &pReply);
    void sendSearch();
    void searchAnswered(const DirectoryReply &pReply);
    void fail(const QString &pReason);
    QUrl searchUrl(const QString &pText) const;
    void dropRequest();

    const DirectoryLocation location;
    QNetworkAccessManager manager;
    QVector<QUrl> servers; // the public directory's servers in the order tried
    int server = 0;        // index into servers (Fixed: unused)
    int failedServers = 0; // servers that failed the running search
    QString text;          // the running search's text
    bool searching = false;
    quint64 searchNumber = 0;           // counts search() and cancel(); older work is dropped
    QPointer<DirectoryRequest> request; // the running list or search request
    std::shared_ptr<DirectoryAnswerReader> answerReader; // the running search's answer
};
