// Where the tests find the source tree's data files and the programs of this
// build. The build writes the definitions (testpaths.cpp in its tests folder).
#pragma once

#include <QString>

namespace testsupport {

// A file or folder of the source tree, e.g. "tests/audio/data/tone440.mp3".
QString sourcePath(const QString &pRelative);

// The programs of this build that tests start.
QString playerProgram();      // the player
QString playToolProgram();    // wavoria-play, the command-line player
QString fakeDesktopProgram(); // wavoria-fakedesktop

} // namespace testsupport
