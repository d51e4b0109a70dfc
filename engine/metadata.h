// Publishing the station information and the track text of the stream in `chan`.
#pragma once

// Reads the header tags and emits the station information, then runs DoMeta().
// Main thread, when buffering completes.
void PublishStationInfo();

// Works out the current track text and emits it; on the library's sync thread for
// each metadata change, or on the main thread once at buffering completion. A
// running recording is split around the change.
void DoMeta();
