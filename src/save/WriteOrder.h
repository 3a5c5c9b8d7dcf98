#pragma once

#include <string>
#include <vector>

#include "save/SaveStorage.h"

// Copies of a save file (set aside, dated, kept by an import) in the order they were written.
// The stamp or date in their names comes from the game's clock, which the player can move;
// the order of writing is what tells the newest copy.

// `names` oldest first: by the time the storage gives for each, then by name.
std::vector<std::string> InWriteOrder(SaveStorage& storage, std::vector<std::string> names);

// Removes the oldest written of `names` until `keep` are left; the names removed.
std::vector<std::string> RemoveOldest(SaveStorage& storage, std::vector<std::string> names,
                                      size_t keep);

// The copies of `file` that this game names `file` + `mark` + "<time stamp>[-<n>]"
// ("gamejm.json.bad-1700000000-1"); anything else in the folder is left alone.
std::vector<std::string> StampedCopies(SaveStorage& storage, const std::string& file,
                                       const std::string& mark);

// A new name of that form for a copy of `file` made at `time`, not taken yet.
std::string NewStampedName(SaveStorage& storage, const std::string& file, const std::string& mark,
                           int64_t time);
