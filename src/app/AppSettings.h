#pragma once

#include <string>

struct LaunchOptions;

// Fills the process-wide settings, in order of precedence from low to high: the settings file
// (<assets>/settings.json), PETNEST_<KEY> environment variables, the command line; then hands
// the game's switches to GameManager. False with one line in `error` when the file is unusable.
bool LoadAppSettings(const std::string& assetsDir, const LaunchOptions& options,
                     std::string* error);
