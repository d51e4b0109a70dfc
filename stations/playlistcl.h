// Reads a local PLS or M3U file into a new station record at once. A playlist given
// by an address, local or on a web server, is read by PlaylistFetch, which never
// waits.
#pragma once

#include <QObject>
#include <QString>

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

    // Always a record; no entries gives an empty title and no stream URLs.
    RadioCL *ParsePls(const QString &pPath);
    // Null when the file cannot be opened.
    RadioCL *ParseM3U(const QString &pPath);
};
