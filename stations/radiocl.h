// One radio station: its title, the playlist it came from and its stream URLs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Records live on the heap and are handled by pointer, on the main thread only.
//
// URL lists: a record owns the list it was given (constructor or SetURLs) until
// another record takes that same list over with SetURLs; destroying a record frees
// only a list it still owns, so a list handed over survives its first holder.
//
// Records in the tree: every holder (tree item, playback) calls retain() and later
// release(); the last release() deletes the record. A record that nobody retained is
// deleted by whoever created it.
class RadioCL : public QObject
{
public:
    RadioCL();
    RadioCL(QString pTitle, QStringList *pURLs);
    RadioCL(QString pTitle, QString pPlaylist, QStringList *pURLs);
    ~RadioCL() override;

    QString GetURL(int pPos) const;
    void SetURLs(QStringList *pURLs);
    void AddURLs(QStringList *pURLs);

    void retain();
    void release();

    QString StationTitle;
    QStringList *URLs = nullptr;
    QString Playlist;

private:
    void adopt(QStringList *pURLs);
    bool ownsURLs() const;

    int holders = 0;
};
