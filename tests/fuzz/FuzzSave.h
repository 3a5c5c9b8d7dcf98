#pragma once

// What both save fuzzers do once the save files are in place: a fresh state reads them the
// way the start-up does and writes everything back; a later fresh state must then read back
// exactly what was written.

#include <cstdlib>
#include <memory>
#include <string>

#include "MemoryStorage.h"
#include "SaveFixtures.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "save/LocalManager.h"

namespace fuzzsave {

inline constexpr const char* kKey = "abcdefgh12345678";

// Lets each store of a run use the same in-memory files.
class SharedStorage final : public SaveStorage {
 public:
  explicit SharedStorage(MemoryStorage& files) : files_(files) {}
  bool exists(const std::string& n) override { return files_.exists(n); }
  std::optional<std::string> read(const std::string& n) override { return files_.read(n); }
  bool write(const std::string& n, const std::string& t, bool b, std::string* e) override {
    return files_.write(n, t, b, e);
  }
  bool setAside(const std::string& n, const std::string& a, bool r, std::string* e) override {
    return files_.setAside(n, a, r, e);
  }
  bool remove(const std::string& n) override { return files_.remove(n); }
  std::vector<std::string> list(const std::string& p) override { return files_.list(p); }
  std::string describe(const std::string& n) const override { return files_.describe(n); }

 private:
  MemoryStorage& files_;
};

// A fresh state with the fixture tables, started from `files` like the game starts.
inline LocalManager& StartFrom(MemoryStorage& files) {
  static ManualClock clock(1'700'000'000.0);
  TimeTool::SetClock(&clock);
  GameManager::ResetForTests();
  savefixtures::FillTables(*GameManager::Instance().configManager);
  auto owned = std::make_unique<LocalManager>(std::make_unique<SharedStorage>(files));
  owned->setKey(kKey);
  owned->setLogSink([](const std::string&) {});
  LocalManager& store = *owned;
  GameManager::Instance().localManager = std::move(owned);
  store.loadAtStartup();
  return store;
}

// Starts from `files` and writes every mirror back.
inline LocalManager& StartAndWriteAll(MemoryStorage& files) {
  LocalManager& store = StartFrom(files);
  savefixtures::RefreshAll(store, GameManager::Instance());
  store.saveData();
  if (!store.flushNow()) std::abort();
  store.writeTimeData();
  return store;
}

// The first start may still change the state by the rules of a new run (a time save that
// was missing resets the day's online rewards on the next start), so the comparison is
// between the second and the third start.
inline void ReadWriteReadBack(MemoryStorage& files) {
  StartAndWriteAll(files);
  LocalManager& second = StartAndWriteAll(files);
  std::string written[LocalManager::kKeyCount];
  for (int k = 0; k < LocalManager::kKeyCount; ++k) {
    written[k] = second.mirrorText(static_cast<LocalManager::Key>(k));
  }
  LocalManager& third = StartFrom(files);
  savefixtures::RefreshAll(third, GameManager::Instance());
  for (int k = 0; k < LocalManager::kKeyCount; ++k) {
    if (third.mirrorText(static_cast<LocalManager::Key>(k)) != written[k]) std::abort();
  }
  GameManager::ResetForTests();
}

}  // namespace fuzzsave
