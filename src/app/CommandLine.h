#pragma once

#include <cstdint>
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
  bool verbose = false;  // the log on standard error too, not only in the log file

  bool headless = false;          // no window: headless, or the software target for screenshots
  std::optional<double> seconds;  // run this long at the normal pace, then exit
  bool fast = false;              // with headless: frames back to back, no pacing
  std::string screenshot;         // PNG of the last frame
  int windowWidth = 450;
  int windowHeight = 800;
  bool windowAsked = false;  // --window given (a script then plays in a window)

  std::string script;                 // scripted play: the steps of this file
  std::optional<double> clockStart;   // the game clock starts here (seconds since 1970)
  std::optional<uint64_t> seed;       // seeds the one random source
  std::string stateFile;              // the state dump written at exit
  std::optional<double> stepTimeout;  // how long a script's step waits for its node
  std::string record;                 // a windowed run written to this file as a script

  // Save transfer instead of a run: write the export line to this file, or import one.
  std::string exportSave;
  std::string importSave;
  bool yes = false;                     // an import may replace the save there
  std::optional<int> simulateDays;      // play the rules alone for this many days, then exit
  std::string simulateOut = "balance";  // the CSV, PNG and summary file stem

  // A script plays headless (and fast) unless a window was asked for.
  bool Headless() const { return headless || (!script.empty() && !windowAsked); }
  bool Fast() const { return fast || (!script.empty() && Headless()); }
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

// The latest time stamp --clock takes: 2100-01-01 00:00 UTC.
inline constexpr double kMaxClockStart = 4102444800.0;

// "450x800" → 450, 800; false for anything else (sizes 1..16384).
bool ParseWindowSize(const std::string& text, int* width, int* height);

// Once the settings say where the data folder is: why an output the command line names
// (--screenshot, --export-save) is refused because it is one of the save's own files, or "".
std::string RefusedOutputs(const LaunchOptions& options);

// Writes the command line's overrides into the settings (after the file and the environment).
void ApplyLaunchOptions(const LaunchOptions& options, Settings& settings);
