#include "save/EncryptedSaveFile.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <optional>
#include <utility>

#include "core/time/TimeTool.h"
#include "save/AESTool.h"

namespace {

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A first line of nothing but spaces and tabs holds no save.
bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

}  // namespace

void EncryptedSaveFile::log(const std::string& message) const {
  SaveLogWrite(log_ ? *log_ : SaveLogSink(), message);
}

EncryptedSaveFile::Source EncryptedSaveFile::load(const std::string& key, const Reader& reader) {
  knownGood_ = false;
  repairDue_ = false;
  switch (tryFile(name_, key, reader)) {
    case Attempt::Used:
      return Source::File;
    case Attempt::Empty:
      return Source::Empty;
    case Attempt::Missing:
    case Attempt::Failed:
      break;
  }
  // The file itself is gone or set aside; the backup stays the backup until a new good
  // file has been written, so it is never the one replaced on the next write.
  const bool fromBackup = tryFile(name_ + ".bak", key, reader) == Attempt::Used;
  knownGood_ = false;
  if (fromBackup) {
    repairDue_ = true;
    log(storage_->describe(name_) + ": using the backup " + storage_->describe(name_ + ".bak"));
    return Source::Backup;
  }
  // Then the dated generations, newest first.
  std::vector<std::string> dated = generationNames();
  for (auto it = dated.rbegin(); it != dated.rend(); ++it) {
    if (tryFile(*it, key, reader) != Attempt::Used) continue;
    knownGood_ = false;
    repairDue_ = true;
    log(storage_->describe(name_) + ": the file and its backup cannot be used; using " +
        storage_->describe(*it));
    return Source::Generation;
  }
  return Source::None;
}

EncryptedSaveFile::Attempt EncryptedSaveFile::tryFile(const std::string& file,
                                                      const std::string& key,
                                                      const Reader& reader) {
  if (!storage_->exists(file)) return Attempt::Missing;
  auto raw = storage_->read(file);
  if (!raw) {
    // Present but unreadable (permissions, I/O): moved out of the way, so that no later
    // write replaces it.
    setAside(file, "cannot be read", true);
    return Attempt::Failed;
  }
  const std::string line = FirstLine(*raw);
  if (Blank(line)) {
    // No save, unless a backup with text stands beside it: then the blank file is damage (a
    // wiped block, a write cut short by a full disk), the backup holds the save, and the
    // blank file must never be rotated over it.
    if (file == name_ && hasText(name_ + ".bak")) {
      setAside(file, "blank, while a backup is beside it", true);
      return Attempt::Failed;
    }
    return Attempt::Empty;
  }
  if (key.empty()) {
    log(storage_->describe(file) + ": no save key is set, the save cannot be read");
    return Attempt::Failed;
  }
  if (!AESTool::Base64Decode(line)) {
    setAside(file, "not a Base64 line", true);
    return Attempt::Failed;
  }
  auto plain = AESTool::RST_AesDecrypt_Base64(line, key);
  if (!plain) {
    setAside(file, "cannot be decrypted with the save key", true);
    return Attempt::Failed;
  }
  const Verdict verdict = reader(*plain);
  switch (verdict.kind) {
    case Verdict::Good:
      knownGood_ = file == name_;
      return Attempt::Used;
    case Verdict::Partial:
      if (setAside(file, "parts skipped: " + Join(verdict.problems), false, key, verdict.damaged)) {
        repairDue_ = true;
      }
      return Attempt::Used;
    case Verdict::Unusable:
      setAside(file, "not a save: " + Join(verdict.problems), true);
      return Attempt::Failed;
  }
  return Attempt::Failed;
}

bool EncryptedSaveFile::hasText(const std::string& file) const {
  if (!storage_->exists(file)) return false;
  auto raw = storage_->read(file);
  return !raw || !Blank(FirstLine(*raw));
}

bool EncryptedSaveFile::setAside(const std::string& file, const std::string& reason,
                                 bool removeOriginal, const std::string& key,
                                 const std::string& damaged) {
  const std::string stem = file + ".bad-" + std::to_string(TimeTool::GetTimeStamp());
  std::string aside = stem;
  for (int n = 1; storage_->exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::string error;
  bool kept = false;
  if (!damaged.empty()) {
    auto cipher = AESTool::RST_AesEncrypt_Base64(damaged, key);
    kept = cipher && storage_->write(aside, *cipher, false, &error);
    if (!cipher) error = "no save key is set";
  } else {
    kept = storage_->setAside(file, aside, removeOriginal, &error);
  }
  if (!kept) {
    log(storage_->describe(file) + ": " + reason + "; could not keep a copy (" + error + ")");
    return false;
  }
  log(storage_->describe(file) + ": " + reason + "; kept " +
      (damaged.empty() ? "" : "the damaged part ") + "as " + storage_->describe(aside));
  prune(file);
  return true;
}

namespace {
// The time stamp and the counter of a set-aside name ("<file>.bad-<time>[-<n>]").
std::optional<std::pair<int64_t, int64_t>> AsideOrder(const std::string& suffix) {
  int64_t time = 0;
  int64_t n = 0;
  const char* p = suffix.data();
  const char* end = p + suffix.size();
  auto [next, ec] = std::from_chars(p, end, time);
  if (ec != std::errc() || next == p) return std::nullopt;
  if (next != end) {
    if (*next != '-') return std::nullopt;
    auto [last, ec2] = std::from_chars(next + 1, end, n);
    if (ec2 != std::errc() || last != end) return std::nullopt;
  }
  return std::make_pair(time, n);
}
}  // namespace

void EncryptedSaveFile::prune(const std::string& file) {
  const std::string prefix = file + ".bad-";
  std::vector<std::pair<std::pair<int64_t, int64_t>, std::string>> kept;
  for (const std::string& name : storage_->list(prefix)) {
    // Only names this writer makes count; anything else in the folder is left alone.
    if (auto order = AsideOrder(name.substr(prefix.size()))) kept.emplace_back(*order, name);
  }
  if (kept.size() <= kKeptAside) return;
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + kKeptAside < kept.size(); ++i) {
    if (storage_->remove(kept[i].second)) {
      log(storage_->describe(kept[i].second) + ": removed, " + std::to_string(kKeptAside) +
          " newer copies are kept");
    }
  }
}

bool EncryptedSaveFile::write(const std::string& plain, const std::string& key) {
  std::string line;
  if (!plain.empty()) {
    auto cipher = AESTool::RST_AesEncrypt_Base64(plain, key);
    if (!cipher) {
      lastError_ = storage_->describe(name_) + ": not written, no save key is set";
      if (!failing_) log(lastError_);
      failing_ = true;
      return false;
    }
    line = std::move(*cipher);
  }
  return writeLine(line);
}

bool EncryptedSaveFile::writeLine(const std::string& line) {
  std::string error;
  if (!storage_->write(name_, line, knownGood_, &error)) {
    // Said once per run of failures, not once a frame.
    lastError_ = storage_->describe(name_) + ": not written (" + error + ")";
    if (!failing_) log(lastError_);
    failing_ = true;
    return false;
  }
  failing_ = false;
  knownGood_ = true;
  // Dated copies only where old ones can be found again and pruned.
  if (generations_ > 0 && !Blank(line) && storage_->canList()) keepGeneration(line);
  return true;
}

namespace {
// "YYYY-MM-DD" with digits only.
bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}
}  // namespace

std::string EncryptedSaveFile::generationName(int64_t time) const {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return name_ + "." + date;
}

std::vector<std::string> EncryptedSaveFile::generationNames() const {
  const std::string prefix = name_ + ".";
  std::vector<std::string> names;
  for (const std::string& name : storage_->list(prefix)) {
    // Only names this writer makes count; anything else in the folder is left alone.
    if (IsDate(name.substr(prefix.size()))) names.push_back(name);
  }
  // ISO dates sort by time.
  std::sort(names.begin(), names.end());
  return names;
}

void EncryptedSaveFile::keepGeneration(const std::string& line) {
  const int64_t now = TimeTool::GetTimeStamp();
  const std::string name = generationName(now);
  if (name == lastGeneration_ && now - lastGenerationAt_ < kGenerationInterval &&
      now >= lastGenerationAt_) {
    return;
  }
  std::string error;
  if (!storage_->write(name, line, false, &error)) {
    // The save itself went through; a missed generation is only logged.
    log(storage_->describe(name) + ": generation not kept (" + error + ")");
    return;
  }
  lastGeneration_ = name;
  lastGenerationAt_ = now;
  std::vector<std::string> dated = generationNames();
  for (size_t i = 0; i + generations_ < dated.size(); ++i) {
    if (storage_->remove(dated[i])) {
      log(storage_->describe(dated[i]) + ": removed, " + std::to_string(generations_) +
          " newer generations are kept");
    }
  }
}

bool EncryptedSaveFile::clear() {
  knownGood_ = false;
  if (!writeLine(std::string())) return false;
  knownGood_ = false;
  if (!storage_->remove(name_ + ".bak")) {
    log(storage_->describe(name_ + ".bak") + ": could not be removed");
    return false;
  }
  return true;
}
