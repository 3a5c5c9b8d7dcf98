#pragma once

#include <string>

// A fresh data folder under /tmp with the game's settings loaded for a headless run into it
// (fast: frames back to back). Returns the folder, or an empty string with the reason on
// standard error (prefixed with `bench`) when either step fails.
std::string PrepareHeadlessRun(const char* bench, bool fast);
