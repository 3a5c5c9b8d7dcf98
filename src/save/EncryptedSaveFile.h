#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "save/SaveLog.h"
#include "save/SaveStorage.h"

// One encrypted save file ("gamejm.json" or "timejm.json") with its backup name + ".bak".
// Reading falls back to the backup when the file is missing or cannot be used; a file that
// cannot be used is set aside as name + ".bad-<time stamp>" and logged, never overwritten.
// Only a file known to be good (read cleanly or written by us) is rotated into the backup.
class EncryptedSaveFile {
 public:
  // What the reader made of a decrypted text.
  struct Verdict {
    enum Kind { Good, Partial, Unusable } kind = Good;
    // Partial: what was skipped; Unusable: why nothing could be used.
    std::vector<std::string> problems;
  };
  // Parses a decrypted text. When it answers Unusable it must have taken nothing from it.
  using Reader = std::function<Verdict(const std::string& plain)>;

  // Where a load found its text.
  enum class Source { None, Empty, File, Backup };

  EncryptedSaveFile(std::string name, SaveStorage* storage, const SaveLogSink* log)
      : name_(std::move(name)), storage_(storage), log_(log) {}

  // Reads the file's first line; decrypts and hands the text to `reader`. A missing file
  // tries the backup; a blank first line is "no save" unless a backup is beside it, which
  // makes the blank file damage. An unusable file is set aside and the backup tried. A partly
  // usable file keeps what was read and a copy is set aside. Only a file read whole (Good)
  // becomes the backup at the next write.
  Source load(const std::string& key, const Reader& reader);

  // Encrypts `plain` and replaces the file; an empty `plain` writes an empty file. False
  // (logged) when nothing was written.
  bool write(const std::string& plain, const std::string& key);
  // Replaces the file with `line` as it stands (already encrypted, or empty).
  bool writeLine(const std::string& line);
  // Empties the file and removes its backup: the next start finds no save at all.
  bool clear();

  const std::string& name() const { return name_; }
  void setStorage(SaveStorage* storage) { storage_ = storage; }

 private:
  enum class Attempt { Missing, Empty, Used, Failed };
  Attempt tryFile(const std::string& file, const std::string& key, const Reader& reader);
  void setAside(const std::string& file, const std::string& reason, bool removeOriginal);
  // The file exists and its first line is not blank (or it cannot be read to tell).
  bool hasText(const std::string& file) const;
  void log(const std::string& message) const;

  std::string name_;
  SaveStorage* storage_;
  const SaveLogSink* log_;
  bool knownGood_ = false;
  bool failing_ = false;
};
