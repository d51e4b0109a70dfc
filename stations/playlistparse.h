// The PLS and M3U readers: a playlist file or a downloaded body becomes a new record.
#pragma once

#include <QString>

class QByteArray;
class RadioCL;

// Always a record: no entries give an empty title and no stream URLs. Its Playlist is
// the path.
RadioCL *parsePlsFile(const QString &pPath);
// Null when the file cannot be opened. Title "New radio"; every line that does not
// begin with "#" is a stream URL.
RadioCL *parseM3UFile(const QString &pPath);

// A downloaded body: stored as the temporary playlist file, then read as PLS when it
// holds "[playlist]", else as M3U with the lines trimmed. Null for an empty body.
RadioCL *parsePlaylistBody(const QByteArray &pBody);
