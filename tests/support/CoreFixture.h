#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/time/Clock.h"
#include "support/CoreRecorders.h"
#include "support/FreshGame.h"
#include "support/RecordingSaveStore.h"

// Tables held in memory: resource key ("config/pet") -> JSON text.
using MemoryTables = std::map<std::string, std::string>;

// A loader over in-memory tables; keys it lacks are missing tables.
ConfigManager::TextLoader MemoryLoader(MemoryTables tables);

// The fourteen tables with "[]" for each, to override one or two in a test.
MemoryTables EmptyTables();

// A fresh game for each test (its own state and event bus), a manual clock,
// a recording save store, prompt, analytics and log recorders and two recording guide hands,
// all removed again afterwards. Tests load tables with LoadFixtureTables() or LoadTables().
class CoreTest : public ::testing::Test, private FreshGame {
 protected:
  void SetUp() override;
  void TearDown() override;

  GameManager& gm() { return GameManager::Instance(); }
  ConfigManager& config() { return *GameManager::Instance().configManager; }

  // Loads the small fixture tables from `<dir>/config/*.json`; fails the test on an error.
  void LoadFixtureTables(const std::string& dir);
  // Loads in-memory tables; fails the test on an error.
  void LoadTables(const MemoryTables& tables);
  // One nest for each row of the loaded nest table, those with an id up to `unlocked` open.
  void Nests(int unlocked);
  // Replays `values` through Random::Get() (each Range/Uniform call takes the next one).
  ScriptedRandom& Script(std::initializer_list<double> values);
  void Seed(uint64_t seed);

  ManualClock clock{1'700'000'000.0};
  RecordingSaveStore* store = nullptr;  // owned by GameManager
  RecordingPrompt prompts;
  RecordingAnalytics analytics;
  RecordingLog log;
  RecordingGuideHand worldHand;
  RecordingGuideHand screenHand;

 private:
  std::unique_ptr<RandomSource> random_;
};
