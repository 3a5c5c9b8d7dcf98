#pragma once

#include <string>

// Where the game's log goes for one run of the program: every entry to "petnest.log" in the
// data folder (kept to a few hundred KB), errors also to standard error, and with --verbose
// every entry there too. So a command-line run prints what was asked for and nothing more.
class AppLog {
 public:
  static constexpr const char* kFileName = "petnest.log";

  // Replaces the default logger; call it before the services add their sinks (the crash log).
  // `folder` empty (or not writable): no log file, the terminal rules stay.
  static void Start(const std::string& folder, bool verbose);
};
