// The player's icon as a file that desktop media controls can show.
#pragma once

#include <QUrl>

// The installed icon, or else a copy of the built-in one in the per-user cache
// folder; an empty URL when neither can be had.
QUrl mprisArtUrl();
