/*
 * Turns station files into a list of exchanged stations, writes such lists back as M3U, PLS or
 * XSPF, and merges a read list into the station tree. Reading first tells the format from the
 * bytes, then runs one reader for it; the four readers share a Collector, which holds the cap on
 * entries, the filter on addresses and the result. Import takes two steps: planImport() compares
 * the list with the tree and changes nothing, then applyImport() makes the missing folders and
 * inserts the stations. Export goes the other way, from collectStations() to a writer.
 */
#include "stations/stationexchange.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "stations/playlistdownload.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"
#include "stations/stationlisttext.h"
#include "stations/stationrecord.h"
#include "stations/stationtext.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

// Separates the fields of a station line and, in the lookup keys below, the names of a folder
// path.
const QLatin1Char kTab('\t');
const QString kXspfNamespace = QStringLiteral("http://xspf.org/ns/0/");
// Marks the track extension that carries our folders. readTrack() compares the whole value, so
// changing it would lose the folders of files already written.
const QString kFolderExtension = QStringLiteral("https://wavoria.org");

// M3U is what formatOf() answers when nothing else matches, so it has no test of its own.
enum class Format
{
    Xspf,
    Pls,
    StationList,
    M3U
};

// A text as one line of a file: line ends and TABs would break the lines of M3U and
// PLS, and XML allows none of the control characters (nor U+FFFE, U+FFFF).
QString oneLine(QString pText)
{
    // Replaced one for one, so the length stays. Both halves of a surrogate pair lie below 0xFFFE
    // and pass unchanged.
    for (QChar &ch : pText) {
        if (ch.unicode() < 0x20 || ch.unicode() >= 0xFFFE)
            ch = QLatin1Char(' ');
    }
    return pText;
}

// "Rock/AC\/DC": the names joined by "/", a "/" inside a name escaped as "\/" and a
// "\" as "\\", so that every name comes back as it was.
QString joinedFolders(const QStringList &pFolders)
{
    QStringList escaped;
    // The backslashes must go first. "AC/DC" becomes "AC\/DC"; in the other order the new
    // backslash would be doubled too, and splitFolders() would read two names, "AC\" and "DC".
    for (QString name : pFolders) {
        name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        name.replace(QLatin1Char('/'), QLatin1String("\\/"));
        escaped << name;
    }
    return escaped.join(QLatin1Char('/'));
}

// The names of a joined path; blank ones are dropped, and a line of slashes costs no
// more than kMaxExchangeDepth names.
QStringList splitFolders(const QString &pPath)
{
    QStringList names;
    QString name;
    // Runs one step past the end, where a "/" is assumed, so that the last name is closed by the
    // same branch as the others. "Rock/AC\/DC" gives "Rock" and "AC/DC".
    for (int i = 0; i <= pPath.size() && names.size() < kMaxExchangeDepth; ++i) {
        const QChar ch = i < pPath.size() ? pPath.at(i) : QLatin1Char('/');
        const QChar next = i + 1 < pPath.size() ? pPath.at(i + 1) : QChar();
        // A backslash escapes only a backslash or a slash. Before any other character, or at the
        // end of the path, it is kept as part of the name.
        if (ch == QLatin1Char('\\') && (next == QLatin1Char('\\') || next == QLatin1Char('/'))) {
            name += next;
            ++i;
        } else if (ch == QLatin1Char('/')) {
            // stationText() only decides here whether the name is blank; the name itself is kept
            // as read and cleaned later by folderPath().
            if (!stationText(name).isEmpty())
                names << name;
            name.clear();
        } else {
            name += ch;
        }
    }
    return names;
}

// Folder names as the tree holds them, without empty ones, at most kMaxExchangeDepth.
QStringList folderPath(const QStringList &pNames)
{
    QStringList path;
    for (const QString &name : pNames) {
        // Counts the names kept, not those given, so empty names do not use up the depth. Deeper
        // names are cut off, which puts the station into the deepest folder allowed.
        if (path.size() == kMaxExchangeDepth)
            break;
        const QString folder = stationText(name);
        if (!folder.isEmpty())
            path << folder;
    }
    return path;
}

// The addresses cleaned by stationText(), in their order, without the empty ones. Duplicates stay.
QStringList streamUrls(const QStringList &pUrls)
{
    QStringList urls;
    for (const QString &url : pUrls) {
        const QString text = stationText(url);
        if (!text.isEmpty())
            urls << text;
    }
    return urls;
}

// A station without a list of addresses gives an empty list.
QStringList streamUrls(const RadioCL &pRadio)
{
    return pRadio.URLs ? streamUrls(*pRadio.URLs) : QStringList();
}

// A stream that playback opens by itself; local files and script or data addresses
// from a file someone sent are not followed.
bool isPlayableAddress(const QString &pUrl)
{
    static const QStringList schemes{
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("icy"),
        QStringLiteral("mms"),  QStringLiteral("mmsh"),  QStringLiteral("rtsp"),
        QStringLiteral("rtmp"),
    };
    if (!isStreamAddress(pUrl))
        return false;
    return schemes.contains(pUrl.left(pUrl.indexOf(QLatin1String("://"))), Qt::CaseInsensitive);
}

// The stations of one file, within the cap on its entries.
class Collector
{
public:
    // Equality is enough: entries grows by one at a time, in take(), and only after this test.
    bool full() const { return entries == kMaxPlaylistEntries; }
    int room() const { return kMaxPlaylistEntries - entries; }
    // The address as kept; empty when it is left out, and then counted.
    QString take(const QString &pAddress);
    void countBeyondCap(int pCount);
    // An entry of M3U, PLS or XSPF: it joins the station before when that has the same
    // title and folders.
    void add(const QStringList &pFolders, const QString &pTitle, const QString &pAddress);
    // A station of our list, never joined; whether it was kept (some address was).
    bool addStation(const QStringList &pFolders, const QString &pTitle,
                    const QStringList &pAddresses);
    void fail(const QString &pError);
    ExchangeRead finish();

    // Open to the readers because readStationList() takes back a station that turns out to be a
    // folder.
    ExchangeRead read;

private:
    // Counts addresses, not stations, and includes those refused as unplayable.
    int entries = 0;
};

// Every address of every format passes through here, so the cap and the filter hold for all
// readers.
QString Collector::take(const QString &pAddress)
{
    if (full()) {
        countBeyondCap(1);
        return QString();
    }
    // Counted before the address is judged, so a file full of unplayable addresses reaches the cap
    // as well.
    ++entries;
    const QString url = stationText(pAddress);
    if (isPlayableAddress(url))
        return url;
    // A refused address counts as skipped but does not mark the result as truncated; only the cap
    // does that.
    ++read.skippedEntries;
    return QString();
}

void Collector::countBeyondCap(int pCount)
{
    // Callers pass their count unchecked; zero must not mark the result as truncated.
    if (pCount <= 0)
        return;
    read.truncated = true;
    read.skippedEntries += pCount;
}

void Collector::add(const QStringList &pFolders, const QString &pTitle, const QString &pAddress)
{
    const QString url = take(pAddress);
    if (url.isEmpty())
        return;
    const QStringList folders = folderPath(pFolders);
    const QString title = stationText(pTitle);
    // Only the station just before is compared, after title and folders were cleaned. Entries "A",
    // "A", "B", "A" in one folder give three stations, the first with two addresses. This undoes
    // what the writers do with a station of several addresses, one entry for each.
    if (!read.stations.isEmpty() && read.stations.last().title == title &&
        read.stations.last().folders == folders) {
        read.stations.last().urls << url;
        return;
    }
    ExchangedStation station;
    station.folders = folders;
    station.title = title;
    station.urls << url;
    read.stations << station;
}

bool Collector::addStation(const QStringList &pFolders, const QString &pTitle,
                           const QStringList &pAddresses)
{
    ExchangedStation station;
    for (const QString &address : pAddresses) {
        if (address.isEmpty()) // a blank field between addresses is no entry
            continue;
        const QString url = take(address);
        if (!url.isEmpty())
            station.urls << url;
    }
    // Nothing is stored without a playable address, and the caller learns it from the result;
    // readStationList() needs that to know whether the last station is this line's.
    if (station.urls.isEmpty())
        return false;
    station.folders = folderPath(pFolders);
    station.title = stationText(pTitle);
    read.stations << station;
    return true;
}

void Collector::fail(const QString &pError)
{
    // Drops the stations and counts gathered so far, so a file that fails halfway yields an error
    // and nothing else.
    read = ExchangeRead();
    read.error = pError;
}

ExchangeRead Collector::finish()
{
    // An error set by fail() is kept. The skipped count stays beside the new error, so a caller
    // can still see that entries were refused.
    if (read.error.isEmpty() && read.stations.isEmpty())
        read.error = QCoreApplication::translate("StationExchange",
                                                 "The file holds no station that can be played");
    return read;
}

// Looks at content only; no file name takes part.
Format formatOf(const QByteArray &pBytes)
{
    // A UTF-8 byte order mark, three bytes, and white space may stand before the "<" of an XML
    // document.
    int start = pBytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Through uchar, since a plain char may be signed and a byte from 0x80 up would turn into a
    // huge code point.
    while (start < pBytes.size() && QChar::isSpace(uchar(pBytes.at(start))))
        ++start;
    if (start < pBytes.size() && pBytes.at(start) == '<')
        return Format::Xspf;
    // The first line that tells decides.
    for (int begin = 0; begin < pBytes.size();) {
        int end = pBytes.indexOf('\n', begin);
        if (end < 0)
            end = pBytes.size();
        const QByteArray line = pBytes.mid(begin, end - begin);
        begin = end + 1;
        if (line.trimmed().compare("[playlist]", Qt::CaseInsensitive) == 0)
            return Format::Pls;
        // Comment lines are passed over, as a TAB inside an #EXTINF title says nothing about the
        // format.
        if (!line.contains('\t') || line.trimmed().startsWith('#'))
            continue;
        const QStringList fields = QString::fromUtf8(line).split(kTab);
        for (int i = 2; i < fields.size(); ++i) {
            if (isStreamAddress(stationText(fields.at(i))))
                return Format::StationList;
        }
    }
    return Format::M3U;
}

// "-1 tvg-logo="a,b.png" group-title="News",Title": the title follows the first comma
// outside quotes; a group-title attribute names a folder.
void readExtinf(const QString &pInfo, QString &pTitle, QString &pGroup)
{
    int comma = -1;
    bool quoted = false;
    // In the example above the comma in "a,b.png" is passed over because quoted is set there; the
    // one after "News" ends the search, giving the title "Title" and the group "News".
    for (int i = 0; i < pInfo.size() && comma < 0; ++i) {
        if (pInfo.at(i) == QLatin1Char('"'))
            quoted = !quoted;
        else if (pInfo.at(i) == QLatin1Char(',') && !quoted)
            comma = i;
    }
    // With an odd quote every later comma seems quoted. The first comma of all is taken then, so
    // that the entry still gets a title.
    if (comma < 0) // a quote left open
        comma = pInfo.indexOf(QLatin1Char(','));
    pTitle = comma < 0 ? QString() : pInfo.mid(comma + 1);
    // The name must start the text or follow white space, so an attribute that merely ends in
    // "group-title" does not match.
    static const QRegularExpression groupTitle(
        QStringLiteral("(?:^|\\s)group-title\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    // Searched only before the comma, so words of the title are not taken for an attribute.
    const QRegularExpressionMatch match = groupTitle.match(comma < 0 ? pInfo : pInfo.left(comma));
    pGroup = match.hasMatch() ? match.captured(1) : QString();
}

void readM3U(QIODevice &pFile, Collector &pCollector)
{
    // What the tags before an address said; #EXTGRP wins over group-title.
    QString title;
    // Used as a single folder name: "News/Talk" in group-title is one folder, while in #EXTGRP it
    // is two.
    QString group;
    QStringList folders;
    // Tells that #EXTGRP was seen even when it named no folder; folders alone could not tell that.
    bool grouped = false;
    forEachStationListLine(pFile, [&](const QString &pLine) {
        const QString line = pLine.trimmed();
        if (line.isEmpty())
            return;
        if (!line.startsWith(QLatin1Char('#'))) {
            // Without any group this passes one empty name, which folderPath() drops, so the
            // station lands at the top.
            pCollector.add(grouped ? folders : QStringList(group), title, line);
            // The tags hold for one address only; without the reset the next untagged address
            // would inherit title and folders.
            title.clear();
            group.clear();
            folders.clear();
            grouped = false;
        } else if (pCollector.full()) {
            // Entries beyond the cap are only counted.
        } else if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            readExtinf(line.mid(8), title, group);
        } else if (line.startsWith(QLatin1String("#EXTGRP:"), Qt::CaseInsensitive)) {
            // Both tags are eight characters long with their colon, so the text starts at position
            // 8.
            folders = splitFolders(line.mid(8));
            grouped = true;
        }
    });
}

void readPls(QIODevice &pFile, Collector &pCollector)
{
    // By number, only up to the cap: a list of a million "File1=" lines holds one entry.
    QMap<int, QString> files;
    QHash<int, QString> titles;
    // File entries with a number above the cap. They are reported once at the end instead of being
    // stored.
    int beyond = 0;
    bool inPlaylist = false;
    forEachStationListLine(pFile, [&](const QString &pLine) {
        const QString line = pLine.trimmed();
        // Each heading opens or closes the playlist section; keys of other sections are ignored.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inPlaylist = line.midRef(1, line.size() - 2)
                             .trimmed()
                             .compare(QLatin1String("playlist"), Qt::CaseInsensitive) == 0;
            return;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Position 0 would mean an empty key, and -1 a line without "=".
        if (!inPlaylist || equals <= 0)
            return;
        const QStringRef key = line.leftRef(equals).trimmed();
        const bool isFile = key.startsWith(QLatin1String("File"), Qt::CaseInsensitive);
        if (!isFile && !key.startsWith(QLatin1String("Title"), Qt::CaseInsensitive))
            return;
        bool ok = false;
        // What follows the word must be a number: "File12" gives 12, while "File" alone or
        // "Filename" fails and the line is ignored.
        const int number = key.mid(isFile ? 4 : 5).toInt(&ok);
        if (!ok || number < 1)
            return;
        if (number > kMaxPlaylistEntries) {
            // A title beyond the cap is no entry and is not counted.
            beyond += isFile ? 1 : 0;
            return;
        }
        // Split at the first "=" only, so an address with "=" in its query stays whole.
        const QString value = line.mid(equals + 1).trimmed();
        if (isFile)
            files.insert(number, value);
        else
            titles.insert(number, value);
    });
    // Only now, because a title may stand before or after its address. A title without a File line
    // is dropped.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        pCollector.add(QStringList(), titles.value(it.key()), it.value());
    pCollector.countBeyondCap(beyond);
}

void readStationList(QIODevice &pFile, Collector &pCollector)
{
    // As TreeModel::setupModelData reads it: a line indented deeper than its folder's
    // lines goes into the last item before it, which is a folder from then on, also
    // when it was a station.
    struct Level
    {
        // Already cleaned and cut to kMaxExchangeDepth by folderPath().
        QStringList path; // of this folder, as read
        // Of the lines inside this folder, not of the folder's own line.
        int indentation = 0;
        QString lastName; // of its last child
        // While false, a deeper line has no item to go into and stays on this level.
        bool hasChild = false;
        bool lastIsKept = false; // its last child is the last station kept
    };
    // Starts with the top level at indentation 0. No line is indented less than that, so the top
    // level is never removed.
    QVector<Level> levels(1);
    forEachStationListLine(
        pFile,
        [&](const QString &pLine) {
            int position = 0;
            while (position < pLine.size() && pLine.at(position) == QLatin1Char(' '))
                ++position;
            const QString itemText = pLine.mid(position);
            if (itemText.trimmed().isEmpty())
                return;
            if (position > levels.last().indentation) {
                Level &current = levels.last();
                if (current.hasChild) {
                    // The line read as a station is a folder after all. Only the station goes; its
                    // addresses stay counted against the cap.
                    if (current.lastIsKept)
                        pCollector.read.stations.removeLast();
                    current.lastIsKept = false;
                    Level folder;
                    // At the greatest depth folderPath() drops the new name, so deeper lines go
                    // into the deepest folder allowed.
                    folder.path = folderPath(QStringList(current.path) << current.lastName);
                    folder.indentation = position;
                    // Appending may move the levels in memory, so current must not be used after
                    // this.
                    levels << folder;
                }
            } else {
                // Goes back to the nearest level indented no deeper than the line. After lines at
                // 0 and 4, a line at 2 drops the level of 4 and becomes a child of the top level.
                while (position < levels.last().indentation)
                    levels.removeLast();
            }
            // Taken only now, after levels were added or removed, so that the reference holds.
            Level &parent = levels.last();
            parent.hasChild = true;
            parent.lastIsKept = false;
            if (itemText.contains(kTab) && pCollector.full()) {
                // Only counted: its addresses, the fields after the title and playlist.
                const QVector<QStringRef> fields = itemText.splitRef(kTab);
                int addresses = 0;
                for (int i = 2; i < fields.size(); ++i)
                    addresses += fields.at(i).trimmed().isEmpty() ? 0 : 1;
                pCollector.countBeyondCap(addresses);
            } else if (itemText.contains(kTab)) {
                QString title;
                const QStringList fields =
                    QString::fromUtf8(packStation(itemText, title)).split(kTab);
                parent.lastName = title;
                parent.lastIsKept = pCollector.addStation(parent.path, title, fields.mid(1));
            } else {
                // A line without a TAB is a folder name. Nothing is stored for it, so a folder
                // without stations leaves no trace in the result.
                parent.lastName = itemText;
            }
        },
        NulLines::KeepFolders);
}

void readTrack(QXmlStreamReader &pXml, Collector &pCollector)
{
    QString title;
    QStringList locations;
    QStringList folders;
    while (pXml.readNextStartElement()) {
        if (pXml.name() == QLatin1String("location")) {
            // Text inside child elements is included; by default a child element would raise an
            // error and fail the whole document.
            const QString location = pXml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Nothing reaches the collector until the track ends, so room() stays the same during
            // the loop and bounds this list.
            if (locations.size() < pCollector.room())
                locations << location;
            else
                pCollector.countBeyondCap(1);
        } else if (pXml.name() == QLatin1String("title")) {
            title = pXml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (pXml.name() == QLatin1String("extension") &&
                   pXml.attributes().value(QLatin1String("application")) == kFolderExtension) {
            // Reads up to the end of the extension. Each child must be consumed whole, by reading
            // its text or by skipping it, or the loops would lose their place in the document.
            while (pXml.readNextStartElement()) {
                if (pXml.name() != QLatin1String("folder")) {
                    pXml.skipCurrentElement();
                    continue;
                }
                const QString folder =
                    stationText(pXml.readElementText(QXmlStreamReader::IncludeChildElements));
                if (!folder.isEmpty() && folders.size() < kMaxExchangeDepth)
                    folders << folder;
            }
        } else {
            pXml.skipCurrentElement();
        }
    }
    // Only after the whole track, since title and folders may follow the location. Several
    // locations share both and so join into one station.
    for (const QString &location : qAsConst(locations))
        pCollector.add(folders, title, location);
}

void readXspf(const QByteArray &pBytes, Collector &pCollector)
{
    // Decoded here, so that invalid UTF-8 becomes U+FFFD as in the other formats.
    QString document = QString::fromUtf8(pBytes);
    if (document.startsWith(QChar(0xFEFF)))
        document.remove(0, 1);
    QXmlStreamReader xml(document);
    // A DTD is refused where it stands, before any entity of it can be expanded.
    while (!xml.atEnd() && !xml.isStartElement()) {
        if (xml.readNext() == QXmlStreamReader::DTD) {
            pCollector.fail(QCoreApplication::translate(
                "StationExchange", "The file declares entities, which are not read"));
            return;
        }
    }
    // A broken document passes this test and is reported at the end with its line number.
    if (!xml.hasError() && xml.name() != QLatin1String("playlist")) {
        pCollector.fail(
            QCoreApplication::translate("StationExchange", "The file is not an XSPF playlist"));
        return;
    }
    // Ends with the playlist element. Only trackList elements directly below it are looked into.
    while (!xml.hasError() && xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("trackList")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("track"))
                readTrack(xml, pCollector);
            else
                xml.skipCurrentElement();
        }
    }
    // The rest too: a document broken after its tracks is no playlist either.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        // Tracks already collected are dropped by fail().
        pCollector.fail(QCoreApplication::translate("StationExchange",
                                                    "The file is not valid XML: %1 (line %2)")
                            .arg(xml.errorString(), QString::number(xml.lineNumber())));
    }
}

QString folderTitle(const TreeItem *pFolder)
{
    const QString title = stationText(pFolder->data(0).toString());
    // A folder must have a name in the exchange: folderPath() drops empty names on reading, which
    // would move its stations one folder up.
    return title.isEmpty() ? QCoreApplication::translate("MainWindow", "New folder") : title;
}

// Depth first, in tree order. pPath is shared by the whole descent and is the same after the call
// as before.
void collectBelow(const TreeItem *pFolder, QStringList &pPath, QVector<ExchangedStation> &pOut)
{
    for (const TreeItem *child : pFolder->childItems) {
        if (child->getIsFolder()) {
            pPath << folderTitle(child);
            collectBelow(child, pPath, pOut);
            pPath.removeLast();
            continue;
        }
        // An item that is no folder must hold a station here.
        const RadioCL *radio = child->radio();
        ExchangedStation station;
        station.folders = pPath;
        station.title = stationText(radio->StationTitle);
        if (station.title.isEmpty())
            station.title = fallbackTitle(radio->Playlist, radio->GetURL(0));
        // May be empty; the station is listed all the same, and the writers then write no entry
        // for it.
        station.urls = streamUrls(*radio);
        pOut << station;
    }
}

// Covers pItem itself and everything below. The addresses are cleaned as those of an import are,
// so planImport() can compare them directly.
void addStreamUrls(const TreeItem *pItem, QSet<QString> &pUrls)
{
    if (const RadioCL *radio = pItem->radio()) {
        for (const QString &url : streamUrls(*radio))
            pUrls.insert(url);
    }
    for (const TreeItem *child : pItem->childItems)
        addStreamUrls(child, pUrls);
}

// The first folder below pFolder with that title.
const TreeItem *childFolder(const TreeItem *pFolder, const QString &pTitle)
{
    for (const TreeItem *child : pFolder->childItems) {
        // Cleaned as folderPath() cleans the names looked for, so both sides compare alike. Case
        // counts.
        if (child->getIsFolder() && stationText(child->data(0).toString()) == pTitle)
            return child;
    }
    return nullptr;
}

// Finds and makes the folders of one import below its target. Each folder's children
// are looked through once, not again for every station.
class FolderMaker
{
public:
    FolderMaker(TreeModel &pModel, const QModelIndex &pTarget) : model(pModel), target(pTarget) {}

    // The folder at pPath below the target, made where it is missing; false when the
    // model refused it.
    bool folderAt(const QStringList &pPath, QModelIndex &pFolder);

private:
    void lookThrough(const QModelIndex &pFolder, const QString &pKey);

    TreeModel &model;
    // Persistent, as are those in folders, because inserting rows would leave plain indexes
    // pointing at the wrong place.
    QPersistentModelIndex target;
    QHash<QString, QPersistentModelIndex> folders; // by path, each name after a TAB
    // The keys of folders whose children are already in folders. The target has the empty key.
    QSet<QString> lookedThrough;
};

// Walks down one name at a time. For "Rock", "Live" it looks through the target, finds or makes
// "Rock", looks through that and finds or makes "Live". An empty path gives the target, and
// pFolder is set only on success.
bool FolderMaker::folderAt(const QStringList &pPath, QModelIndex &pFolder)
{
    QModelIndex folder = target;
    QString key;
    for (const QString &name : pPath) {
        // Must come before key grows: it registers the children of folder, whose own key this
        // still is.
        lookThrough(folder, key);
        key += kTab + name;
        const auto found = folders.constFind(key);
        if (found != folders.cend()) {
            folder = *found;
            continue;
        }
        const int row = model.rowCount(folder);
        if (!model.insertRows(row, 1, folder))
            return false;
        const QModelIndex made = model.index(row, 0, folder);
        if (!model.setData(made, name, Qt::EditRole)) {
            // Takes back the row that got no name. Folders made earlier on the path stay.
            model.removeRows(row, 1, folder);
            return false;
        }
        folders.insert(key, made);
        lookedThrough.insert(key); // nothing in it yet
        folder = made;
    }
    pFolder = folder;
    return true;
}

void FolderMaker::lookThrough(const QModelIndex &pFolder, const QString &pKey)
{
    if (lookedThrough.contains(pKey))
        return;
    // Marked even if no child is a folder, so that an empty result is not looked up again.
    lookedThrough.insert(pKey);
    const TreeItem *item = model.getItem(pFolder);
    for (int row = 0; row < item->childCount(); ++row) {
        const TreeItem *child = item->child(row);
        if (!child->getIsFolder())
            continue;
        const QString key = pKey + kTab + stationText(child->data(0).toString());
        if (!folders.contains(key)) // the first of a title, as planImport() takes it
            folders.insert(key, model.index(row, 0, pFolder));
    }
}

} // namespace

QByteArray writeM3U(const QVector<ExchangedStation> &pStations)
{
    QString text = QStringLiteral("#EXTM3U\n");
    for (const ExchangedStation &station : pStations) {
        // The tags are repeated before each address, as readM3U() forgets them after one. A
        // station with two addresses becomes two entries with equal title and folders, which
        // Collector::add() joins again.
        const QString info = QLatin1String("#EXTINF:-1,") + oneLine(station.title) + '\n';
        const QString group =
            station.folders.isEmpty()
                ? QString()
                : QLatin1String("#EXTGRP:") + oneLine(joinedFolders(station.folders)) + '\n';
        for (const QString &url : station.urls) {
            const QString line = oneLine(url);
            if (!line.trimmed().isEmpty())
                text += info + group + line + '\n';
        }
    }
    return text.toUtf8();
}

// Writes titles and addresses only; the folders are left out of this format.
QByteArray writePls(const QVector<ExchangedStation> &pStations)
{
    QString text = QStringLiteral("[playlist]\n");
    // Runs on across stations and counts only lines written, so it ends as the NumberOfEntries
    // value.
    int number = 0;
    for (const ExchangedStation &station : pStations) {
        const QString title = oneLine(station.title);
        for (const QString &url : station.urls) {
            const QString line = oneLine(url);
            if (line.trimmed().isEmpty())
                continue;
            // One pass of arg(): a "%2" inside an address stays as it is.
            text += QStringLiteral("File%1=%2\nTitle%1=%3\n")
                        .arg(QString::number(++number), line, title);
        }
    }
    text += QStringLiteral("NumberOfEntries=%1\nVersion=2\n").arg(number);
    return text.toUtf8();
}

QByteArray writeXspf(const QVector<ExchangedStation> &pStations)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    // Belongs to the playlist element just started, so it must come before trackList is opened.
    xml.writeDefaultNamespace(kXspfNamespace);
    xml.writeStartElement(QStringLiteral("trackList"));
    for (const ExchangedStation &station : pStations) {
        // One track for each address, with title and folders repeated, so that reading joins them
        // into one station again.
        for (const QString &url : station.urls) {
            const QString location = oneLine(url);
            if (location.trimmed().isEmpty())
                continue;
            xml.writeStartElement(QStringLiteral("track"));
            xml.writeTextElement(QStringLiteral("location"), location);
            xml.writeTextElement(QStringLiteral("title"), oneLine(station.title));
            if (!station.folders.isEmpty()) {
                xml.writeStartElement(QStringLiteral("extension"));
                xml.writeAttribute(QStringLiteral("application"), kFolderExtension);
                // One element for each name, outermost first, so a "/" in a name needs no escape
                // here.
                for (const QString &folder : station.folders)
                    xml.writeTextElement(QStringLiteral("folder"), oneLine(folder));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    }
    // Also closes trackList and playlist, which are still open.
    xml.writeEndDocument();
    return bytes;
}

ExchangeRead readStationExchange(const QByteArray &pBytes)
{
    Collector collector;
    const Format format = formatOf(pBytes);
    if (format == Format::Xspf) {
        readXspf(pBytes, collector);
    } else {
        QBuffer buffer;
        buffer.setData(pBytes);
        buffer.open(QIODevice::ReadOnly);
        if (format == Format::Pls)
            readPls(buffer, collector);
        else if (format == Format::StationList)
            readStationList(buffer, collector);
        else
            readM3U(buffer, collector);
    }
    const ExchangeRead read = collector.finish();
    qDebug() << "Read" << read.stations.size() << "stations of" << pBytes.size() << "bytes,"
             << read.skippedEntries << "entries skipped" << (read.truncated ? "(truncated)" : "")
             << read.error;
    return read;
}

ExchangeRead readStationExchangeFile(const QString &pPath)
{
    ExchangeRead refused;
    // Not even opened: reading a named pipe would wait for a writer.
    const QFileInfo info(pPath);
    // A path that does not exist goes on to open(), whose error text then gives the reason.
    if (info.exists() && !info.isFile()) {
        refused.error =
            QCoreApplication::translate("StationExchange", "%1 is not a file").arg(pPath);
        return refused;
    }
    QFile file(pPath);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = QCoreApplication::translate("StationExchange", "Cannot open %1: %2")
                            .arg(pPath, file.errorString());
        return refused;
    }
    // One byte more than allowed tells a file that grew since its size was asked.
    const qint64 maxBytes = playlistFetchLimits().maxBytes;
    // A file known to be too large is not read at all.
    const QByteArray bytes = file.size() > maxBytes ? QByteArray() : file.read(maxBytes + 1);
    if (file.size() > maxBytes || bytes.size() > maxBytes) {
        qDebug() << "Station file of" << file.size() << "bytes refused:" << pPath;
        refused.error =
            QCoreApplication::translate("StationExchange", "The file is larger than %1 MB")
                .arg(QString::number(double(maxBytes) / (1 << 20)));
        return refused;
    }
    return readStationExchange(bytes);
}

QVector<ExchangedStation> collectStations(const TreeItem *pFolder)
{
    QVector<ExchangedStation> stations;
    // Starts empty: the paths are relative to pFolder, whose own name is in none of them.
    QStringList path;
    collectBelow(pFolder, path, stations);
    return stations;
}

ImportPlan planImport(const TreeItem *pRoot, const TreeItem *pTarget,
                      const QVector<ExchangedStation> &pRead)
{
    QSet<QString> known;
    addStreamUrls(pRoot, known);
    // With a station as target its folder is meant. An item without a parent, the root, is taken
    // as it is. applyImport() must choose alike, or the plan would name the wrong new folders.
    const TreeItem *target =
        (pTarget->getIsFolder() || !pTarget->parent()) ? pTarget : pTarget->parent();
    ImportPlan plan;
    // By path (each name after a TAB): the folder there, null when it is to be made.
    QHash<QString, const TreeItem *> folders;
    for (const ExchangedStation &read : pRead) {
        ExchangedStation station;
        station.urls = streamUrls(read.urls);
        if (station.urls.isEmpty())
            continue;
        bool isKnown = false;
        // One known address makes the whole station known, and its other addresses become known
        // with it. With A in the tree, a station with A and B and a later one with B are both
        // counted as known.
        for (const QString &url : qAsConst(station.urls)) {
            isKnown = isKnown || known.contains(url);
            known.insert(url); // a later station of the file with it is known too
        }
        if (isKnown) {
            ++plan.alreadyKnown;
            continue;
        }
        station.folders = folderPath(read.folders);
        station.title = stationText(read.title);
        // Null from the first missing folder on, as nothing can exist below it.
        const TreeItem *folder = target;
        QString key;
        for (int depth = 0; depth < station.folders.size(); ++depth) {
            key += kTab + station.folders.at(depth);
            auto found = folders.constFind(key);
            if (found == folders.cend()) {
                const TreeItem *existing =
                    folder ? childFolder(folder, station.folders.at(depth)) : nullptr;
                // Remembered also when missing, so a new folder is listed once however many
                // stations go into it.
                found = folders.insert(key, existing);
                // Lists each missing level: with "Rock" in the tree, a station in "Rock", "Live",
                // "80s" adds "Rock/Live" and "Rock/Live/80s".
                if (!existing)
                    plan.newFolders << station.folders.mid(0, depth + 1).join(QLatin1Char('/'));
            }
            folder = *found;
        }
        plan.fresh << station;
    }
    return plan;
}

int applyImport(TreeModel &pModel, const QModelIndex &pTarget, const ImportPlan &pPlan)
{
    QModelIndex target = pTarget;
    if (!pModel.getItem(target)->getIsFolder())
        target = target.parent();

    // The stations of each folder, the folders in the order in which they first appear:
    // one insertion, and so one save, for each.
    QVector<QStringList> paths;
    QVector<QList<RadioCL *>> groups;
    QHash<QString, int> groupOf;
    for (const ExchangedStation &station : pPlan.fresh) {
        const QStringList urls = streamUrls(station.urls);
        if (urls.isEmpty())
            continue;
        auto *radio = new RadioCL(station.title, new QStringList(urls));
        normalizeStation(*radio);
        const QStringList path = folderPath(station.folders);
        const QString key = path.join(kTab);
        auto group = groupOf.constFind(key);
        if (group == groupOf.cend()) {
            // The size before the append below is the position the new group will have.
            group = groupOf.insert(key, groups.size());
            paths << path;
            groups << QList<RadioCL *>();
        }
        groups[*group] << radio;
    }

    // Lives to the end of the function, so the folders made and the stations inserted below both
    // fall under it.
    const TreeModel::SaveBatch batch(pModel); // one save, however many folders
    FolderMaker folders(pModel, target);
    int added = 0;
    for (int i = 0; i < groups.size(); ++i) {
        QModelIndex folder;
        // A refused folder costs only its own stations; the other groups still go in, and the
        // result is then smaller than the plan.
        if (!folders.folderAt(paths.at(i), folder)) {
            qDebug() << "Unable to make folder" << paths.at(i) << "for the import";
            qDeleteAll(groups.at(i)); // nobody holds them
            continue;
        }
        // Appended after the rows already there. The row count is asked only now, as making
        // folders for earlier groups may have added rows.
        pModel.insertStations(pModel.rowCount(folder), groups.at(i), folder);
        added += groups.at(i).size();
    }
    qDebug() << "Imported" << added << "stations," << pPlan.alreadyKnown << "known already";
    return added;
}
