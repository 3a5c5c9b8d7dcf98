#include "save/EncryptedSaveFile.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

#include "core/time/TimeTool.h"
#include "save/AESTool.h"
#include "save/WriteOrder.h"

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
  const Found found = walk(key, reader, true);
  newGame_ = found.source == Source::None || found.source == Source::Empty;
  return found.source;
}

EncryptedSaveFile::Found EncryptedSaveFile::find(const std::string& key, const Reader& reader) {
  return walk(key, reader, false);
}

EncryptedSaveFile::Found EncryptedSaveFile::walk(const std::string& key, const Reader& reader,
                                                 bool act) {
  Found found;
  Judged judged;
  auto use = [&](Source source, const std::string& file) {
    found.source = source;
    found.file = file;
    found.line = judged.line;
    found.kind = judged.verdict.kind;
    return found;
  };
  switch (tryFile(name_, key, reader, act, &judged)) {
    case Attempt::Used:
      return use(Source::File, name_);
    case Attempt::Empty:
      return use(Source::Empty, name_);
    case Attempt::Missing:
    case Attempt::Failed:
      break;
  }
  // The file itself is gone or set aside; the backup stays the backup until a new good
  // file has been written, so it is never the one replaced on the next write.
  const std::string bak = name_ + ".bak";
  if (tryFile(bak, key, reader, act, &judged) == Attempt::Used) {
    if (act) {
      knownGood_ = false;
      repairDue_ = true;
      log(storage_->describe(name_) + ": using the backup " + storage_->describe(bak));
    }
    return use(Source::Backup, bak);
  }
  // Then the dated generations, newest written first.
  std::vector<std::string> dated = generationNames();
  for (auto it = dated.rbegin(); it != dated.rend(); ++it) {
    if (tryFile(*it, key, reader, act, &judged) != Attempt::Used) continue;
    if (act) {
      knownGood_ = false;
      repairDue_ = true;
      log(storage_->describe(name_) + ": the file and its backup cannot be used; using " +
          storage_->describe(*it));
    }
    return use(Source::Generation, *it);
  }
  return found;
}

EncryptedSaveFile::Judged EncryptedSaveFile::judge(const std::string& file, const std::string& key,
                                                   const Reader& reader) const {
  Judged j;
  if (!storage_->exists(file)) return j;
  j.attempt = Attempt::Failed;
  auto raw = storage_->read(file);
  // Present but unreadable (permissions, I/O): moved out of the way, so that no later write
  // replaces it.
  if (!raw) {
    j.reason = "cannot be read";
    return j;
  }
  j.line = FirstLine(*raw);
  if (Blank(j.line)) {
    // No save, unless a backup with text or a dated copy stands beside it: then the blank
    // file is damage (a wiped block, a write cut short by a full disk), the save is in one of
    // those, and the blank file must never be rotated over the backup.
    if (file == name_ && hasFallback()) {
      j.reason = "blank, while a backup or a dated copy is beside it";
      return j;
    }
    j.attempt = Attempt::Empty;
    return j;
  }
  // Without a key nothing can be read, and nothing is moved.
  if (key.empty()) return j;
  if (!AESTool::Base64Decode(j.line)) {
    j.reason = "not a Base64 line";
    return j;
  }
  auto plain = AESTool::RST_AesDecrypt_Base64(j.line, key);
  if (!plain) {
    j.reason = "cannot be decrypted with the save key";
    return j;
  }
  j.verdict = reader(*plain);
  if (j.verdict.kind == Verdict::Unusable) {
    j.reason = "not a save: " + Join(j.verdict.problems);
    return j;
  }
  j.attempt = Attempt::Used;
  return j;
}

EncryptedSaveFile::Attempt EncryptedSaveFile::tryFile(const std::string& file,
                                                      const std::string& key, const Reader& reader,
                                                      bool act, Judged* judged) {
  Judged j = judge(file, key, reader);
  if (act) {
    if (j.attempt == Attempt::Failed) {
      if (j.reason.empty()) {
        log(storage_->describe(file) + ": no save key is set, the save cannot be read");
      } else {
        setAside(file, j.reason, true);
      }
    } else if (j.attempt == Attempt::Used) {
      if (j.verdict.kind == Verdict::Good) {
        knownGood_ = file == name_;
      } else if (setAside(file, "parts skipped: " + Join(j.verdict.problems), false, key,
                          j.verdict.damaged)) {
        repairDue_ = true;
      }
    }
  }
  const Attempt attempt = j.attempt;
  if (judged) *judged = std::move(j);
  return attempt;
}

bool EncryptedSaveFile::replace(const std::string& key, const Reader& reader,
                                const std::string& line, Found* found, std::string* error) {
  const Found used = walk(key, reader, true);
  if (found) *found = used;
  knownGood_ = false;
  const std::string bak = name_ + ".bak";
  if (used.source == Source::File) return storage_->write(name_, line, true, error);
  // A file with text still at the name after the walk could not be set aside: replacing it
  // would lose it.
  for (const std::string& file : {name_, bak}) {
    const bool taken =
        file == name_ ? used.source != Source::Empty : used.source == Source::Generation;
    if (taken && hasText(file)) {
      if (error) *error = "cannot keep " + storage_->describe(file) + " aside";
      return false;
    }
  }
  if (used.source == Source::Generation && !storage_->write(bak, used.line, false, error)) {
    return false;
  }
  return storage_->write(name_, line, false, error);
}

void EncryptedSaveFile::removeStaleTemporaries() {
  for (const std::string& name : storage_->list(name_)) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    // Nothing to report: a cut write leaves one, and the file it was for is whole.
    storage_->remove(name);
  }
}

bool EncryptedSaveFile::hasText(const std::string& file) const {
  if (!storage_->exists(file)) return false;
  auto raw = storage_->read(file);
  return !raw || !Blank(FirstLine(*raw));
}

bool EncryptedSaveFile::hasFallback() const {
  return hasText(name_ + ".bak") || !generationNames().empty();
}

bool EncryptedSaveFile::setAside(const std::string& file, const std::string& reason,
                                 bool removeOriginal, const std::string& key,
                                 const std::string& damaged) {
  const std::string aside = NewStampedName(*storage_, file, ".bad-", TimeTool::GetTimeStamp());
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

void EncryptedSaveFile::prune(const std::string& file) {
  for (const std::string& name :
       RemoveOldest(*storage_, StampedCopies(*storage_, file, ".bad-"), kKeptAside)) {
    log(storage_->describe(name) + ": removed, " + std::to_string(kKeptAside) +
        " newer copies are kept");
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
  // Not by the date in the name: a copy made under a clock set years ahead is not newer.
  return InWriteOrder(*storage_, std::move(names));
}

void EncryptedSaveFile::keepGeneration(const std::string& line) {
  const int64_t now = TimeTool::GetTimeStamp();
  const std::string name = generationName(now);
  if (name == lastGeneration_ && now - lastGenerationAt_ < kGenerationInterval &&
      now >= lastGenerationAt_) {
    return;
  }
  // A new game's run leaves the dated copies of the game before it as they are.
  if (newGame_ && name != lastGeneration_ && storage_->exists(name)) {
    if (spared_ != name) {
      log(storage_->describe(name) + ": kept as it is, this run started a new game");
      spared_ = name;
    }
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
  for (const std::string& old : RemoveOldest(*storage_, generationNames(), generations_)) {
    log(storage_->describe(old) + ": removed, " + std::to_string(generations_) +
        " newer generations are kept");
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
