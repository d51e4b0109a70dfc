// The playlist reader of the station library: a PLS or M3U playlist, local or on a
// web server, becomes a new station record.
#pragma once

#include <QObject>
#include <QString>

class QUrl;
class RadioCL;

// Created by the caller and deleted afterwards; every failure is only traced. Main
// thread only.
class PlaylistCL : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaylistCL)
public:
    explicit PlaylistCL(QObject *pParent = nullptr);
    ~PlaylistCL() override;

    // A new record owned by the caller, or null. Waits in a local event loop, so other
    // handlers may run before it returns: new code uses PlaylistFetch instead.
    RadioCL *Parse(const QUrl &pUrl);
    // Always a record; no entries gives an empty title and no stream URLs.
    RadioCL *ParsePls(const QString &pPath);
    // Null when the file cannot be opened.
    RadioCL *ParseM3U(const QString &pPath);
};
