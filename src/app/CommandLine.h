#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/settings/Settings.h"

// What the player (or a script) asked for on the command line.
struct LaunchOptions {
  // Settings overrides; empty = keep the settings file / environment value.
  std::optional<std::string> platform;
  std::optional<std::string> dataDir;
  std::optional<std::string> server;
  std::optional<std::string> assetServer;
  bool debug = false;

  bool headless = false;          // no window: headless, or the software target for screenshots
  std::optional<double> seconds;  // run this long at the normal pace, then exit
  bool fast = false;              // with headless: frames back to back, no pacing
  std::string screenshot;         // PNG of the last frame
  int windowWidth = 450;
  int windowHeight = 800;
};

// The result of reading argv: either options to run with, or an exit right away (help,
// version, a bad argument) with the text to print and the exit code.
struct CommandLineResult {
  LaunchOptions options;
  bool exit = false;
  int exitCode = 0;
  std::string output;  // printed to stdout (exit code 0) or stderr
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);

// "450x800" → 450, 800; false for anything else (sizes 1..16384).
bool ParseWindowSize(const std::string& text, int* width, int* height);

// Writes the command line's overrides into the settings (after the file and the environment).
void ApplyLaunchOptions(const LaunchOptions& options, Settings& settings);
