// Turns a PLS or M3U playlist, local or on a web server, into a new station record.
#pragma once

#include <QObject>
#include <QString>

class QUrl;
class RadioCL;

// Created by the caller for one Parse call and deleted afterwards; the network objects
// of a fetch are its children. Every failure is only traced. Main thread only: a fetch
// runs a local event loop, so other handlers may run before Parse returns.
class PlaylistCL : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaylistCL)
public:
    explicit PlaylistCL(QObject *pParent = nullptr);
    ~PlaylistCL() override;

    // A new record owned by the caller, or null.
    RadioCL *Parse(const QUrl &pUrl);
    // Always a record; no entries gives an empty title and no stream URLs.
    RadioCL *ParsePls(const QString &pPath);
    // Null when the file cannot be opened.
    RadioCL *ParseM3U(const QString &pPath);

private:
    RadioCL *parseLocalFile(const QUrl &pUrl);
    RadioCL *parseRemote(const QUrl &pUrl);
};
