// The hand-edited configuration file (proxy and recording folder) and the
// process-wide proxy settings read from it.
#pragma once

#include <QString>
#include <QStringList>

// Set once at start from the configuration file; main thread only afterwards.
extern QString Proxy;
extern QString ProxyPort;
extern QString ProxyUser;
extern QString ProxyPass;

struct PlayerConfig
{
    QString proxy;
    QString proxyPort;
    QString proxyUser;
    QString proxyPass;
    QString recPath; // always ends in "/"
    // "recformat": "mp4" (the default) re-encodes to MPEG-4/AAC; "original"
    // keeps the station's own frames (MP3, AAC, Ogg) where it can.
    bool recOriginal = false;
    // "directoryhost": the station directory; a missing key means the public one,
    // an empty value turns finding stations off.
    bool hasDirectoryHost = false;
    QString directoryHost;
    // "servicehost": the version check's and the usage ping's server; empty: both off.
    QString serviceHost;
    // "search1" .. "search9" as written on their lines ("Name|URL" with "%s"),
    // the keys that are set, in order.
    QStringList searchPages;
    // "timeshift": minutes a station keeps for pausing (30; 0 turns it off);
    // "timeshiftpath": the folder of its files (the user's cache folder).
    int timeShiftMinutes = 30;
    QString timeShiftPath;
};

// Reads the INI file (ISO 8859-1); a missing or unreadable file gives the defaults.
PlayerConfig readPlayerConfig(const QString &pFileName);

// Applies the recording folder rules to the "recpath" value.
QString recordingPath(QString pConfigured);

// Copies the proxy values into the process-wide settings.
void applyProxySettings(const PlayerConfig &pConfig);
