#pragma once

#include <optional>
#include <string>

// Whole-file reads and atomic whole-file writes (a temporary file, then a rename), so a file is
// never left half written.
class TextFile {
 public:
  static std::optional<std::string> Read(const std::string& path);
  // False with `error` set when the file could not be written; the old file then stays.
  static bool Write(const std::string& path, const std::string& text, std::string* error);
};
