// The playback engine over our audio library: the only way the program's
// playback reaches it (recordings reach it through recording/libraryencoder.h).
#pragma once

#include <memory>

#include "engine/playbackengine.h"

std::unique_ptr<PlaybackEngine> createLibraryEngine();
