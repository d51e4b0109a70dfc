/*
 * Searches a station directory by name, one search at a time, and hands the outcome on as a
 * signal. A search goes straight to sendSearch() when a server is known; otherwise askForServers()
 * fetches the public list first and serversArrived() carries on from there. searchAnswered() then
 * collects what the reader has parsed, or moves on to the next server. These steps share the
 * running request, the search number and the server list, so a new search drops the old request
 * before it changes them. Click reports run beside this as requests of their own.
 */
#include "online/stationdirectory.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include "online/stationdirectoryreader.h"
#include "online/stationdirectoryrequest.h"

namespace {

QString directoryError(const char *pText)
{
    return QCoreApplication::translate("StationDirectory", pText);
}

bool isWebAddress(const QUrl &pUrl)
{
    return pUrl.isValid() && !pUrl.host().isEmpty() &&
           (pUrl.scheme() == QLatin1String("http") || pUrl.scheme() == QLatin1String("https"));
}

// The directory's server names ("de1.api.example.info", optionally with a port) as
// addresses with the list's scheme; anything else in a name is refused.
QVector<QUrl> serverAddresses(const QByteArray &pBody, const QString &pScheme)
{
    static const QRegularExpression hostName(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    QVector<QUrl> addresses;
    // A body that is not a JSON array reads as an empty one, so the result is an empty list, which
    // serversArrived() turns into an error.
    const QJsonArray entries = QJsonDocument::fromJson(pBody).array();
    for (const QJsonValue &entry : entries) {
        const QString name = entry.toObject().value(QLatin1String("name")).toString();
        if (!hostName.match(name).hasMatch())
            continue;
        QUrl address;
        address.setScheme(pScheme);
        address.setAuthority(name);
        // The pattern takes up to five digits as a port, so "de1.api.example.info:99999" gets this
        // far; the finished address is therefore checked as well. A server named twice is kept
        // once, or a failed search would try it twice.
        if (isWebAddress(address) && !addresses.contains(address))
            addresses.append(address);
    }
    return addresses;
}

} // namespace

DirectoryLocation DirectoryLocation::fromConfig(bool pKeyPresent, const QString &pValue)
{
    DirectoryLocation location;
    if (!pKeyPresent)
        return location;
    location.setting = pValue.trimmed();
    if (location.setting.isEmpty()) {
        location.kind = Kind::Off;
        return location;
    }
    // Set before the address is checked: a setting that is no usable address stays Fixed with an
    // invalid URL, and search() reports it instead of quietly asking the public directory.
    location.kind = Kind::Fixed;
    QUrl address(location.setting);
    if (isWebAddress(address) && !address.hasQuery() && !address.hasFragment()) {
        QString path = address.path();
        // Request paths are appended with a leading slash, so a path of "/api//" is kept as "/api"
        // and a lone "/" as nothing; otherwise the slash would be doubled.
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        address.setPath(path);
        location.address = address;
    }
    return location;
}

StationDirectory::StationDirectory(const DirectoryLocation &pLocation, QObject *pParent)
    : QObject(pParent), location(pLocation)
{
    // A queued connection can carry these types in a signal only when they are registered.
    qRegisterMetaType<FoundStation>();
    qRegisterMetaType<QVector<FoundStation>>();
}

StationDirectory::~StationDirectory()
{
    // Requests abort their replies through the manager, which goes before the children.
    qDeleteAll(findChildren<DirectoryRequest *>(QString(), Qt::FindDirectChildrenOnly));
}

bool StationDirectory::isEnabled() const
{
    return location.kind != DirectoryLocation::Kind::Off;
}

bool StationDirectory::isSearching() const
{
    return searching;
}

QUrl StationDirectory::currentServer() const
{
    if (location.kind == DirectoryLocation::Kind::Fixed)
        return location.address;
    // value() gives an empty URL while the list is empty, where a plain index would be out of
    // range.
    return servers.value(server);
}

void StationDirectory::search(const QString &pText)
{
    if (!isEnabled()) {
        qDebug() << "Finding stations is turned off: directoryhost is empty";
        return;
    }
    // The old request goes first, so that nothing it still delivers is taken for an answer to the
    // new text. The server index is left alone: the search starts with the server used last, and
    // the failure count of 0 gives it a full round.
    dropRequest();
    ++searchNumber;
    text = pText;
    searching = true;
    failedServers = 0;
    if (location.kind == DirectoryLocation::Kind::Fixed && !location.address.isValid()) {
        const QString reason =
            directoryError(
                QT_TRANSLATE_NOOP("StationDirectory",
                                  "The station directory address \"%1\" (directoryhost in "
                                  "wavoria.cfg) is not an http or https address."))
                .arg(location.setting);
        // Reported like every other answer: after search() has returned.
        const quint64 thisSearch = searchNumber;
        // The number shows whether this search is still the current one: queued as search 4 and
        // followed by cancel(), it finds 5 and stays silent.
        QTimer::singleShot(0, this, [this, thisSearch, reason] {
            if (thisSearch == searchNumber)
                fail(reason);
        });
        return;
    }
    if (location.kind == DirectoryLocation::Kind::Public && servers.isEmpty())
        askForServers();
    else
        sendSearch();
}

// Emits no signal. The server list is kept, so the next search need not ask for it again.
void StationDirectory::cancel()
{
    dropRequest();
    ++searchNumber;
    searching = false;
}

// The old request lives on until the event loop deletes it. Disconnecting it at once keeps a late
// finish from reaching serversArrived() or searchAnswered().
void StationDirectory::dropRequest()
{
    if (!request)
        return;
    // Also called from the request's own finished signal: delete it later.
    request->disconnect(this);
    request->deleteLater();
    request = nullptr;
}

void StationDirectory::askForServers()
{
    qDebug() << "Asking for the station directory's servers at" << location.serverList.toString();
    request = new DirectoryRequest(&manager, location.serverList, this);
    connect(request, &DirectoryRequest::finished, this, &StationDirectory::serversArrived);
}

void StationDirectory::serversArrived(const DirectoryReply &pReply)
{
    dropRequest();
    // The list has a single address, so there is no other server to try. servers stays empty, and
    // the next search asks for the list again.
    if (!pReply.error.isEmpty()) {
        fail(pReply.error);
        return;
    }
    servers = serverAddresses(pReply.body, location.serverList.scheme());
    if (servers.isEmpty()) {
        fail(directoryError(QT_TRANSLATE_NOOP(
            "StationDirectory", "The public station directory named no server to ask.")));
        return;
    }
    // A random order spreads the searches of many users over the servers. It then holds until the
    // list is fetched anew.
    std::shuffle(servers.begin(), servers.end(), *QRandomGenerator::global());
    server = 0;
    qDebug() << "Station directory servers:" << servers.size() << "first"
             << servers.first().toString();
    sendSearch();
}

QUrl StationDirectory::searchUrl(const QString &pText) const
{
    // The text is encoded before it is joined on: "rock & pop" becomes "rock%20%26%20pop", where a
    // bare "&" would end the name and begin another parameter.
    return QUrl::fromEncoded(currentServer().toEncoded() +
                             "/json/stations/search?name=" + QUrl::toPercentEncoding(pText) +
                             "&limit=200&hidebroken=true&order=clickcount&reverse=true");
}

void StationDirectory::sendSearch()
{
    const QUrl url = searchUrl(text);
    qDebug() << "Station directory search" << text << "at" << currentServer().toString();
    request = new DirectoryRequest(&manager, url, this);
    // Each request reads into its own reader: a dropped one can never mix into the next.
    auto reader = std::make_shared<DirectoryAnswerReader>();
    // The request is already under way, but its data arrives through the event loop, so a reader
    // set here misses nothing. The lambda shares ownership, which keeps the reader alive for as
    // long as the request may call it.
    request->setBodyReader([reader](const QByteArray &pPiece) { return reader->feed(pPiece); });
    answerReader = reader;
    connect(request, &DirectoryRequest::finished, this, &StationDirectory::searchAnswered);
}

void StationDirectory::searchAnswered(const DirectoryReply &pReply)
{
    dropRequest();
    if (!pReply.error.isEmpty()) {
        answerReader.reset();
        if (location.kind == DirectoryLocation::Kind::Public && pReply.tryAnotherServer) {
            // With three servers and server at 2, the first failure moves on to 0 and the second
            // to 1; the third makes the count 3, which ends the round.
            if (++failedServers < servers.size()) {
                server = (server + 1) % servers.size();
                sendSearch();
                return;
            }
            // None of them answered: the next search asks for the list again.
            servers.clear();
        }
        fail(pReply.error);
        return;
    }
    // Also reached when the reader rejected the body: the request then reports no error of its
    // own, and the reader's text is used. An unreadable answer does not lead to another server.
    const DirectoryAnswer answer = answerReader->finish();
    answerReader.reset();
    if (!answer.error.isEmpty()) {
        fail(answer.error);
        return;
    }
    qDebug() << "Station directory found" << answer.stations.size() << "stations for" << text
             << "skipped" << answer.skipped;
    // Cleared before the signal, so that isSearching() is already false in the connected slots.
    searching = false;
    emit searchFinished(text, answer.stations);
}

void StationDirectory::fail(const QString &pReason)
{
    qDebug() << "Station directory search failed:" << text << pReason;
    searching = false;
    emit searchFailed(text, pReason);
}

void StationDirectory::reportPlayed(const FoundStation &pStation)
{
    const QUrl base = currentServer();
    // With the public directory there is no server before the first list has arrived, so the base
    // is invalid and nothing is sent.
    if (!isEnabled() || !base.isValid() || pStation.uuid.isEmpty()) {
        qDebug() << "No click report for" << pStation.name;
        return;
    }
    const QUrl url =
        QUrl::fromEncoded(base.toEncoded() + "/json/url/" + QUrl::toPercentEncoding(pStation.uuid));
    qDebug() << "Station directory click report for" << pStation.name << url.toString();
    // Not stored in request, so a new search or cancel() does not drop the report; it deletes
    // itself when it finishes.
    auto *report = new DirectoryRequest(&manager, url, this);
    connect(report, &DirectoryRequest::finished, report, &QObject::deleteLater);
}
