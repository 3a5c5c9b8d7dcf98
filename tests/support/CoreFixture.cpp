/*
 * Puts recorders, a manual clock and a recording save store in the place of the game's global
 * services before a test, and takes the sinks, clock, hands and random source out again
 * afterwards. The globals are given bare pointers to fixture members, so whatever SetUp() or a
 * random helper installs has to be cleared before the fixture dies. Tables must be loaded before
 * Nests(), which builds its nests from the loaded rows.
 */
#include "support/CoreFixture.h"

#include "core/config/WoVo.h"
#include "core/events/EventBus.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameTool.h"

ConfigManager::TextLoader MemoryLoader(MemoryTables tables) {
  // The loader keeps the tables itself, so it can be called after the caller's map is gone.
  return [tables = std::move(tables)](const std::string& key) -> std::optional<std::string> {
    auto found = tables.find(key);
    if (found == tables.end()) return std::nullopt;
    return found->second;
  };
}

MemoryTables EmptyTables() {
  MemoryTables tables;
  for (const auto& key : ConfigManager::TableKeys()) tables[key] = "[]";
  return tables;
}

void CoreTest::SetUp() {
  TimeTool::SetClock(&clock);
  auto recording = std::make_unique<RecordingSaveStore>();
  // Kept before ownership moves to GameManager, so that tests can still look at what was recorded.
  store = recording.get();
  GameManager::Instance().localManager = std::move(recording);
  PromptSink::Set(&prompts);
  AnalyticsSink::Set(&analytics);
  LogSink::Set(&log);
  DataTool::hands().shou = &worldHand;
  DataTool::hands().shouImg = &screenHand;
  GameTool::setScreenSize(GameTool::width, GameTool::height);
}

void CoreTest::TearDown() {
  DataTool::hands().shou = nullptr;
  DataTool::hands().shouImg = nullptr;
  PromptSink::Set(nullptr);
  AnalyticsSink::Set(nullptr);
  LogSink::Set(nullptr);
  Random::Set(nullptr);
  TimeTool::SetClock(nullptr);
  GameTool::setScreenSize(GameTool::width, GameTool::height);
}

void CoreTest::LoadFixtureTables(const std::string& dir) {
  config().setAssetsDir(dir);
  std::string error;
  ASSERT_TRUE(config().initData(&error)) << error;
}

void CoreTest::LoadTables(const MemoryTables& tables) {
  config().setTextLoader(MemoryLoader(tables));
  std::string error;
  ASSERT_TRUE(config().initData(&error)) << error;
}

void CoreTest::Nests(int unlocked) {
  for (const auto& row : config().woVoAry) {
    auto wo = std::make_shared<GameWoVo>();
    wo->woVo = row;
    // With unlocked = 3, ids 1 to 3 get "YES" and higher ones "NO". Nests are appended, so a
    // second call would add them again.
    wo->isJiesuo = row->id <= unlocked ? "YES" : "NO";
    gm().gameWoVoAry.push_back(wo);
  }
}

ScriptedRandom& CoreTest::Script(std::initializer_list<double> values) {
  auto scripted = std::make_unique<ScriptedRandom>();
  for (double v : values) scripted->Push(v);
  // Refers to the object, not the pointer, so it survives the move; the next Script() or Seed()
  // ends it.
  ScriptedRandom& ref = *scripted;
  random_ = std::move(scripted);
  Random::Set(random_.get());
  return ref;
}

void CoreTest::Seed(uint64_t seed) {
  random_ = std::make_unique<SeededRandom>(seed);
  Random::Set(random_.get());
}
