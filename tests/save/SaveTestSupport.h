#pragma once

// A test bench for the save store: fixture tables, a manual clock, a folder of its own, and
// restarts that rebuild the player state from the files the way the game's start-up does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SaveFixtures.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/LocalManager.h"

namespace savetest {

inline constexpr const char* kKey = "abcdefgh12345678";

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeTool::SetClock(&clock);
    GameManager::ResetForTests();
    savefixtures::FillTables(*GameManager::Instance().configManager);
  }
  void TearDown() override {
    GameManager::ResetForTests();
    TimeTool::SetClock(nullptr);
  }

  static GameManager& gm() { return GameManager::Instance(); }

  // A store on this test's folder, not installed anywhere.
  std::unique_ptr<LocalManager> makeStore() {
    auto store = std::make_unique<LocalManager>(std::make_unique<DiskSaveStorage>(folder.path()));
    store->setKey(kKey);
    store->setLogSink([this](const std::string& m) { logLines.push_back(m); });
    return store;
  }

  // A new process as far as the save is concerned: a fresh state with its store installed,
  // then the start-up read.
  LocalManager& restart() {
    LocalManager& ref = freshState();
    ref.loadAtStartup();
    return ref;
  }

  // A fresh state with the fixture tables and a new store installed, nothing read yet.
  LocalManager& freshState() {
    GameManager::ResetForTests();
    savefixtures::FillTables(*gm().configManager);
    auto store = makeStore();
    LocalManager& ref = *store;
    gm().localManager = std::move(store);
    return ref;
  }

  // The installed store (after restart()).
  static LocalManager& store() { return static_cast<LocalManager&>(*gm().localManager); }

  std::string path(const std::string& name) const { return folder.path() + "/" + name; }
  std::optional<std::string> raw(const std::string& name) const {
    return DiskSaveStorage(folder.path()).read(name);
  }
  void putRaw(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(DiskSaveStorage(folder.path()).write(name, text, false, nullptr));
  }
  // The decrypted text of a save file.
  std::optional<std::string> plain(const std::string& name) const {
    auto line = raw(name);
    if (!line) return std::nullopt;
    return AESTool::RST_AesDecrypt_Base64(*line, kKey);
  }
  static std::string enc(const std::string& text) {
    return *AESTool::RST_AesEncrypt_Base64(text, kKey);
  }
  bool logged(const std::string& part) const {
    for (const auto& l : logLines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ManualClock clock{1'700'000'000.0};
  savefixtures::TempFolder folder;
  std::vector<std::string> logLines;
};

}  // namespace savetest
