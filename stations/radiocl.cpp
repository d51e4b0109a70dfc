/*
 * Keeps station records whose URL lists can change hands. A table shared by the records names the
 * one that must free each list, and a record deletes its list only while that entry still points
 * to it.
 */
#include "stations/radiocl.h"

#include <QHash>

namespace {
// Which record is responsible for freeing each URL list. Main thread only.
QHash<const QStringList *, const RadioCL *> &listOwners()
{
    static QHash<const QStringList *, const RadioCL *> owners;
    return owners;
}
} // namespace

RadioCL::RadioCL() = default;

RadioCL::RadioCL(QString pTitle, QStringList *pURLs) : RadioCL(std::move(pTitle), QString(), pURLs)
{}

RadioCL::RadioCL(QString pTitle, QString pPlaylist, QStringList *pURLs)
    : StationTitle(std::move(pTitle)), Playlist(std::move(pPlaylist))
{
    adopt(pURLs);
}

RadioCL::~RadioCL()
{
    if (ownsURLs()) {
        listOwners().remove(URLs);
        delete URLs;
    }
}

QString RadioCL::GetURL(int pPos) const
{
    if (!URLs || pPos < 0 || pPos >= URLs->size())
        return QString();
    return URLs->at(pPos);
}

void RadioCL::SetURLs(QStringList *pURLs)
{
    // Passing the record its own list must stop here: the code below would free the list and then
    // store the dangling pointer.
    if (pURLs == URLs)
        return;
    if (ownsURLs()) {
        listOwners().remove(URLs);
        delete URLs;
    }
    adopt(pURLs);
}

void RadioCL::AddURLs(QStringList *pURLs)
{
    if (!pURLs)
        return;
    if (!URLs)
        adopt(new QStringList);
    const QStringList copy = *pURLs; // pURLs may be our own list
    URLs->append(copy);
}

void RadioCL::retain()
{
    ++holders;
}

void RadioCL::release()
{
    if (--holders <= 0)
        delete this;
}

void RadioCL::adopt(QStringList *pURLs)
{
    URLs = pURLs;
    // insert() replaces an earlier entry for the same list, and that is how the previous record
    // loses ownership.
    if (URLs)
        listOwners().insert(URLs, this);
}

bool RadioCL::ownsURLs() const
{
    return URLs && listOwners().value(URLs) == this;
}
