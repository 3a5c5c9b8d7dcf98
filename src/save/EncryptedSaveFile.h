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
// At most kKeptAside set-aside copies of each file are kept; the oldest written go first.
// With generations, each write also keeps the save of the day as name + ".<YYYY-MM-DD>" (local
// date; refreshed at most once a minute, and at the first write of a day); the newest written
// `generations` of them are kept, and a load whose file and backup both fail uses the newest
// written generation that reads. A run that started a new game never writes over a dated copy
// it did not make. Where the storage cannot list its files (the host file system) no
// generations are kept.
class EncryptedSaveFile {
 public:
  // What the reader made of a decrypted text.
  struct Verdict {
    enum Kind { Good, Partial, Unusable } kind = Good;
    // Partial: what was skipped; Unusable: why nothing could be used.
    std::vector<std::string> problems;
    // Partial: the plain text of the skipped parts alone, kept aside (encrypted) instead of a
    // copy of the whole file. Empty: the whole file is copied.
    std::string damaged;
  };
  // Parses a decrypted text. When it answers Unusable it must have taken nothing from it.
  using Reader = std::function<Verdict(const std::string& plain)>;

  // Where a load found its text.
  enum class Source { None, Empty, File, Backup, Generation };
  static constexpr size_t kKeptAside = 3;
  // The least game-clock seconds between two refreshes of the day's generation.
  static constexpr int64_t kGenerationInterval = 60;

  EncryptedSaveFile(std::string name, SaveStorage* storage, const SaveLogSink* log)
      : name_(std::move(name)), storage_(storage), log_(log) {}

  // Reads the file's first line; decrypts and hands the text to `reader`. A missing file
  // tries the backup, then the generations; a blank first line is "no save" unless a backup
  // with text or a generation is beside it, which makes the blank file damage. An unusable
  // file is set aside and the next one tried. A partly usable file keeps what was read and a
  // copy is set aside. Only a file read whole (Good) becomes the backup at the next write.
  Source load(const std::string& key, const Reader& reader);

  // What a load would use: where it found its text, which file, and that file's first line.
  struct Found {
    Source source = Source::None;
    std::string file;
    std::string line;
    Verdict::Kind kind = Verdict::Good;
  };
  // The same search as load, changing no file and logging nothing; `reader` must only judge.
  Found find(const std::string& key, const Reader& reader);
  // Replaces the save with `line` from outside (an import). First the files a load could not
  // use are set aside, as a load would; then the save a load would have used becomes the
  // backup, and `line` the file. `found` is what that load found. False (with `error`) when
  // nothing was replaced.
  bool replace(const std::string& key, const Reader& reader, const std::string& line, Found* found,
               std::string* error);
  // Removes the temporary files a killed write left beside this file and its copies.
  void removeStaleTemporaries();

  // Encrypts `plain` and replaces the file; an empty `plain` writes an empty file. False
  // (logged) when nothing was written.
  bool write(const std::string& plain, const std::string& key);
  // Replaces the file with `line` as it stands (already encrypted, or empty).
  bool writeLine(const std::string& line);
  // Empties the file and removes its backup: the next start finds no save at all.
  bool clear();

  // The last load used a partly readable file (its damaged part kept aside) or the backup:
  // the file should be written again soon, so the next start reads a whole, good file and
  // sets nothing aside again.
  bool repairDue() const { return repairDue_; }

  // The last write failed; `lastError` says why.
  bool failing() const { return failing_; }
  const std::string& lastError() const { return lastError_; }

  const std::string& name() const { return name_; }
  // Keep this many dated generations (0: none).
  void setGenerations(size_t count) { generations_ = count; }
  // The dated generations present, oldest written first ("gamejm.json.2026-12-24", ...).
  std::vector<std::string> generationNames() const;
  // The generation file name of a time stamp's local day.
  std::string generationName(int64_t time) const;
  void setStorage(SaveStorage* storage) { storage_ = storage; }

 private:
  enum class Attempt { Missing, Empty, Used, Failed };
  // What one file holds, judged without changing it.
  struct Judged {
    Attempt attempt = Attempt::Missing;
    std::string line;    // the first line
    std::string reason;  // Failed: why (empty when the file is to stay where it is)
    Verdict verdict;
  };
  Judged judge(const std::string& file, const std::string& key, const Reader& reader) const;
  // Judges the file and acts on it: sets aside what cannot be used (with `act`).
  Attempt tryFile(const std::string& file, const std::string& key, const Reader& reader, bool act,
                  Judged* judged = nullptr);
  // The search of load (act) and find (not act).
  Found walk(const std::string& key, const Reader& reader, bool act);
  // Moves or copies `file` to a new set-aside name; with `damaged`, that text (encrypted
  // with `key`) is kept instead of the file. False when nothing could be kept.
  bool setAside(const std::string& file, const std::string& reason, bool removeOriginal,
                const std::string& key = {}, const std::string& damaged = {});
  // Removes the oldest set-aside copies of `file` beyond kKeptAside.
  void prune(const std::string& file);
  // The file exists and its first line is not blank (or it cannot be read to tell).
  bool hasText(const std::string& file) const;
  // A backup with text or a generation stands beside the file: a blank file is then damage.
  bool hasFallback() const;
  void log(const std::string& message) const;
  // Refreshes the day's generation with `line` (a good save just written) and prunes.
  void keepGeneration(const std::string& line);

  std::string name_;
  SaveStorage* storage_;
  const SaveLogSink* log_;
  bool knownGood_ = false;
  bool repairDue_ = false;
  std::string lastError_;
  bool failing_ = false;
  size_t generations_ = 0;
  std::string lastGeneration_;    // the generation this run last wrote
  int64_t lastGenerationAt_ = 0;  // and when
  bool newGame_ = false;          // the last load found no save: dated copies are not ours
  std::string spared_;            // the dated copy such a run left alone (logged once)
};
