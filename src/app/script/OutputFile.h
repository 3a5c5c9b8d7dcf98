#pragma once

#include <string>

// Files a script or the command line names for its output (state dumps, node trees).
// The save files themselves are refused, so an output can never replace the player's save.
bool IsSaveFile(const std::string& path);
// Writes `text` as the whole file; false with one line in `error` (folder missing, no
// permission, a disk error, a save file named).
bool WriteOutputFile(const std::string& path, const std::string& text, std::string* error);
