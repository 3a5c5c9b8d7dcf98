#pragma once

// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does: the frame loop
// stops, the save is written, the program exits 0. A second signal while that runs ends the
// process at once (the default action is back after the first).
namespace QuitSignals {
// Installs the handlers for the whole process and keeps SDL from taking these signals.
void Install();
// A quit signal arrived since Install() (or since Reset()).
bool Requested();
// Forgets a signal that arrived (tests).
void Reset();
}  // namespace QuitSignals
