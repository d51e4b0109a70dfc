// Runs tests/online/fakedirectory.py, the fake station directory, for one test or
// benchmark, and collects what it reports (requests and answers).
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include "online/stationdirectoryanswer.h"

// The fixture's stations whose names hold "jazz", as the directory orders them.
inline const QStringList kJazzStations{"Smooth Jazz Lounge",     "Jazz Radio Classic",
                                       "Blues & Roots Jazz Bar", "Jazz 24 Seattle",
                                       "Bossa Nova Jazz Rio",    "Acid Jazz Collective"};

inline QStringList stationNames(const QVector<FoundStation> &pStations)
{
    QStringList out;
    for (const FoundStation &station : pStations)
        out << station.name;
    return out;
}

class FakeDirectory
{
public:
    FakeDirectory() = default;
    ~FakeDirectory();
    FakeDirectory(const FakeDirectory &) = delete;
    FakeDirectory &operator=(const FakeDirectory &) = delete;

    // Starts the script (extra arguments: --servers, --stream-base) and waits for it
    // to listen.
    bool start(const QStringList &pArguments = {});
    QUrl url() const;
    quint16 port() const { return listenPort; }

    // Everything the script reported so far (the event loop must have run).
    const QList<QJsonObject> &events();
    // The reported requests, or answers, for a path.
    QList<QJsonObject> requests(const QString &pPath) { return reportsOf("request", pPath); }
    QList<QJsonObject> answers(const QString &pPath) { return reportsOf("answered", pPath); }

private:
    void readOutput();
    QList<QJsonObject> reportsOf(const QString &pEvent, const QString &pPath);

    QProcess process;
    QByteArray pending;
    QList<QJsonObject> reported;
    quint16 listenPort = 0;
};
