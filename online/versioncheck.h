// Asks the maker's server once per start for the latest released version.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A version text read as a number: the dots dropped, the digits as one decimal
// integer, so "2.0.1" gives 201 and "2.1" gives 21. Text up to the first NUL
// counts; surrounding blanks are ignored; anything that is not a number gives 0.
int versionNumber(const QByteArray &pText);

// Main thread only.
class VersionCheck final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(VersionCheck)
public:
    explicit VersionCheck(QObject *pParent = nullptr);

    // Sends the request; an empty address (services off) sends nothing.
    void CheckNewVersion(const QUrl &pUrl);

signals:
    // Only when the server names a version newer than this one.
    void newVersionAvailable(const QString &pLatest);

private slots:
    void CheckNewVersionReply(QNetworkReply *pRepl);

private:
    QNetworkAccessManager *manager; // child of this
};
