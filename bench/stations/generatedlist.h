// A large, deterministic station list in the station list file format, for benchmarks.
#pragma once

#include <QByteArray>

// pStations stations in 20 top-level genre folders; every fourth folder splits its
// share into subfolders, one of them nested a level deeper. Titles are built from
// words and city names, so patterns such as "lounge" or "wien" match a few percent.
QByteArray generateList(int pStations);
