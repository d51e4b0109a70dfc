// What a save killed halfway leaves beside the station list: the temporary file
// that QSaveFile writes first and would have renamed over the list.
#pragma once

#include <QString>

// Removes the temporary files of unfinished saves of pFile ("<name>.XXXXXX", six
// letters or digits) from its folder, and nothing else; returns how many went.
// Only while no other copy of the player can be saving the same file.
int removeLeftoverSaves(const QString &pFile);
