// Older stream servers answer "ICY 200 OK" instead of an HTTP status line, which Qt's
// HTTP client refuses; this asks such a server directly.
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

struct IcyAnswer
{
    bool isStream = false; // the server answered "ICY 200"
    QString name;          // its icy-name header, empty when there is none
};

// One GET to pUrl's host over plain TCP (no proxy), reading at most the answer's head,
// for at most pTimeoutMs. Runs a local event loop. Main thread only.
IcyAnswer probeIcyServer(const QUrl &pUrl, int pTimeoutMs);

// A header value as text: UTF-8 when it is valid UTF-8, else Latin-1; trimmed.
QString icyHeaderText(const QByteArray &pBytes);
