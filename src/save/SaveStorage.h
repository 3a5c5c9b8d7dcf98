#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The place where one platform keeps the save files, by file name ("gamejm.json").
// Writes replace a file as a whole: after a crash at any moment the file holds its old text or
// its new text, never a mix and never nothing.
class SaveStorage {
 public:
  virtual ~SaveStorage() = default;

  virtual bool exists(const std::string& name) = 0;
  // The whole text of the file; nullopt when it does not exist or cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Replaces the file's text. With `keepBackup`, the text it replaces is kept as
  // name + ".bak" first. False (with `error` set) when the write did not happen.
  virtual bool write(const std::string& name, const std::string& text, bool keepBackup,
                     std::string* error) = 0;
  // Keeps the file's current text under `aside`. With `removeOriginal` the file itself is
  // gone afterwards (where the platform can remove files), else it stays as it is.
  virtual bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                        std::string* error) = 0;
  // Removes the file; true when it is gone (or was never there). A platform that cannot
  // remove files leaves it empty, which every reader takes as no file.
  virtual bool remove(const std::string& name) = 0;
  // The names of the files that start with `prefix`; empty where the platform cannot list.
  virtual std::vector<std::string> list(const std::string& prefix) = 0;
  // The platform can list (and so prune) its files.
  virtual bool canList() const { return true; }
  // When the file was last written or set aside (nanoseconds of the system clock, increasing
  // with each write), so copies can be put in the order they were made; nullopt where the
  // platform cannot tell, and the copies' names decide.
  virtual std::optional<int64_t> writtenAt(const std::string&) { return std::nullopt; }
  // Where the file is, for the log.
  virtual std::string describe(const std::string& name) const = 0;
};
