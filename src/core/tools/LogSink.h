#pragma once

#include <string>

// Plain text log lines from the core ("yd:3"). The start-up installs the engine's log; until
// then lines go nowhere.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const std::string& line) = 0;

  static LogSink& Get();
  // Installs a sink (not owned); nullptr restores the silent default.
  static void Set(LogSink* sink);
};
