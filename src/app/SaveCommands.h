#pragma once

#include <string>

// The save transfer of the command line, run instead of the game (settings already loaded).
// Each prints what it did, or why it did nothing, and returns the exit status.

// Writes the export line of the save to `path` (0), or says why it could not (1).
int RunExportSave(const std::string& path);
// Reads an export line from `path`, checks it (against the configuration tables in
// `assetsDir`), prints its preview and, when there is no save yet or `yes` is set, replaces the
// save with it, keeping the replaced files. 1 when the line is refused or a write failed
// (nothing replaced), 3 when a save is there and `yes` is not set.
int RunImportSave(const std::string& path, bool yes, const std::string& assetsDir);
