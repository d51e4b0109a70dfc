// The stations of a directory's answer, read robustly.
#pragma once

#include <QMetaType>
#include <QString>

class QJsonValue;
class RadioCL;

// One station of a search answer, cleaned: every text is one line, the address is
// http or https.
struct FoundStation
{
    QString name; // never empty
    QString url;  // the stream address, percent-encoded
    QString country;
    QString codec;
    QString tags;    // as the directory gives them, comma-separated
    QString uuid;    // the directory's id of the station, used for the click report
    int bitrate = 0; // kbit/s, 0 when unknown
    bool hls = false;
    QString favicon;  // the directory's logo address, as it gives it
    QString homepage; // the station's web site, as the directory gives it
};

// One entry of the answer's array. Fields of the wrong type count as missing; false
// when the entry has no name or no usable stream address.
bool readFoundStation(const QJsonValue &pEntry, FoundStation *pStation);

// A text that is shown in one line and may become a station title: every run of
// control characters becomes one space, white space at both ends goes, and a text
// longer than kMaxDirectoryText characters is cut with an ellipsis.
inline constexpr int kMaxDirectoryText = 200;
QString directoryText(const QString &pText);

// The address as a stream URL, or an empty string when it is not an http or https
// address with a host, or holds spaces or control characters.
QString directoryStreamUrl(const QString &pAddress);

// A new station record for the list (the caller owns it): the name as its title,
// the address as its one stream URL, no playlist.
RadioCL *newRadioFromFoundStation(const FoundStation &pStation);

Q_DECLARE_METATYPE(FoundStation)
