// Every paying action of the real game killed at each rename of its save files: a script
// (tests/scripts/kill/) brings a fresh data folder to the moment before the action, the action's
// own script is played on a copy of it and killed just before its Nth rename, N = 1, 2, ... until
// it runs to its end, and each time the game is started again. What counts as paid must then
// read as before the action or as after it, never a mix: nothing counted and lost, nothing
// paid twice; what was owed is paid on that start and no longer owed.
//
// Its own program, not part of tests_app: the sanitizer run takes every tests_* program whole,
// and a few hundred sanitized starts of the game would cost minutes for no extra finding.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "save/SaveTransfer.h"

using startup_test::GameRun;
using startup_test::ReadFileText;
using startup_test::StartGame;
using startup_test::WaitGame;
using startup_test::WriteFileText;
namespace fs = std::filesystem;

namespace {
constexpr int64_t kSetupClock = 1750000000;  // every setup starts a new player here
constexpr int kMostRenames = 60;             // an action that never ends is a fault too

struct KillAction {
  const char* name;
  const char* setup;   // reaches the moment before the action, from a new player
  const char* action;  // does it, then quits
  int64_t clock;       // the action's clock (and the next start's): after the setup's play
  std::vector<const char*> paid;  // the state dump's fields that count it and pay it
  // What no short script reaches, put in the save after the setup (through an import): pets
  // of these species in the pen, these fields of the base record.
  std::vector<int> penPets = {};
  const char* baseFields = "{}";
};

// clang-format off
const KillAction kActions[] = {
  {"OpenBox", "two-boxes", "open-box", kSetupClock + 2000,
   {"/gift_key", "/base_key/petId", "/base_key/petIdMap", "/chengjiu_key/0/num"}},
  {"BuyNest", "two-pets", "buy-nest", kSetupClock + 2000,
   {"/base_key/gold", "/wo_key/2/isJiesuo", "/chengjiu_key/1/num"}},
  {"SignIn", "three-nests", "sign-in", kSetupClock + 2000,
   {"/base_key/linquDay", "/base_key/linquTime", "/base_key/travelNum"}},
  {"OfflineClaim", "three-nests", "offline-claim", kSetupClock + 10000,
   {"/base_key/gold", "/time/lixianTime"}},
  {"ShopFreeGold", "four-nests", "shop-free-gold", kSetupClock + 2000,
   {"/base_key/gold", "/shop_key/3/state"}},
  {"ShopBox", "four-nests", "shop-box", kSetupClock + 2000,
   {"/base_key/zuan", "/shop_key/2/state", "/gift_key"}, {}, R"({"zuan": 300})"},
  {"Wheel", "four-nests", "wheel", kSetupClock + 2000,
   {"/base_key/turntableNum", "/base_key/turntableLuck", "/base_key/travelNum",
    "/chengjiu_key/4/num"}},
  {"Puzzle", "new-player", "puzzle", kSetupClock + 2000,
   {"/base_key/zuan", "/gk_key", "/chengjiu_key/5/num"}},
  {"WorkChest", "work-chest", "work-chest-open", kSetupClock + 2000,
   {"/base_key/zuan", "/one_key/travel_xiang"}},
  {"Merge", "new-player", "merge", kSetupClock + 2000,
   {"/pet_key", "/base_key/petId", "/chengjiu_key/2/num"}, {15, 17, 19}},
};
// clang-format on

// A failing case names its action.
void PrintTo(const KillAction& action, std::ostream* out) { *out << action.name; }

const std::string kScripts = std::string(PETNEST_SOURCE_DIR) + "/tests/scripts/kill/";

class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/petnest-kill-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class ActionKill : public ::testing::TestWithParam<KillAction> {
 protected:
  // Plays scripts/kill/NAME.play on `data` with the clock at `clock`; `env` added.
  GameRun play(const std::string& name, const std::string& data, int64_t clock,
               std::vector<std::string> env = {}) {
    fs::copy_file(kScripts + name + ".play", dir.file(name + ".play"),
                  fs::copy_options::overwrite_existing);
    return play({"--script", name + ".play", "--data-dir", data, "--clock", std::to_string(clock),
                 "--seed", "1"},
                std::move(env));
  }
  GameRun play(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
    return WaitGame(StartGame(args, dir.file(""), std::move(env)), dir.file(""));
  }

  std::string copyOf(const std::string& from, const std::string& name) {
    fs::copy(from, dir.file(name), fs::copy_options::recursive);
    return dir.file(name);
  }

  // The texts of the save the game would load from `data` (through --export-save).
  std::optional<savetransfer::SaveTexts> exported(const std::string& data) {
    const GameRun run = play({"--data-dir", data, "--export-save", "line.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    auto texts = savetransfer::DecodeLine(ReadFileText(dir.file("line.txt")), &error);
    EXPECT_TRUE(texts) << error;
    return texts;
  }

  // The save in `data` holds a reward counted but not yet paid.
  bool savedOwed(const std::string& data) {
    const auto texts = exported(data);
    if (!texts) return false;
    const auto main = nlohmann::json::parse(texts->main, nullptr, false);
    if (!main.is_object() || !main.contains("base_key")) return false;
    const auto base = nlohmann::json::parse(main["base_key"].get<std::string>(), nullptr, false);
    return !owesNothing({{"base_key", base}});
  }

  // Puts the action's pen pets and base fields in the save in `data`: exported, changed,
  // imported.
  void editSave(const std::string& data, const KillAction& action) {
    auto texts = exported(data);
    ASSERT_TRUE(texts);
    auto main = nlohmann::json::parse(texts->main);
    auto pets = nlohmann::json::parse(main["pet_key"].get<std::string>());
    auto base = nlohmann::json::parse(main["base_key"].get<std::string>());
    base.merge_patch(nlohmann::json::parse(action.baseFields));
    for (int petId : action.penPets) {
      const int id = base["petId"].get<int>();  // the next pet's id
      pets.push_back(
          {{"id", id}, {"petId", petId}, {"pos", 0}, {"skillMap", nlohmann::json::object()}});
      base["petId"] = id + 1;
    }
    main["pet_key"] = pets.dump();
    main["base_key"] = base.dump();
    texts->main = main.dump();
    WriteFileText(dir.file("line.txt"), savetransfer::EncodeLine(*texts));
    const GameRun imported = play({"--data-dir", data, "--import-save", "line.txt", "--yes"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
  }

  // Starts the game again on `data` and reads its state once loading has paid what was owed.
  nlohmann::json nextStart(const std::string& data) {
    fs::remove(dir.file("look.json"));
    const GameRun run = play("look", data, GetParam().clock);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(ReadFileText(dir.file("look.json")), nullptr, false);
  }

  // The environment that kills the game just before its `at`th rename of a save file.
  static std::vector<std::string> killedAt(int at) {
    const std::string shim = std::string(PETNEST_BINARY_DIR) + "/libkill_at_rename.so";
    return {"LD_PRELOAD=" + shim, "PETNEST_KILL_AT_RENAME=" + std::to_string(at),
            "PETNEST_KILL_RENAME_MATCH=jm.json", "ASAN_OPTIONS=verify_asan_link_order=0"};
  }

  // The fields that count and pay the action, absent ones as null.
  static nlohmann::json paid(const nlohmann::json& state) {
    nlohmann::json out = nlohmann::json::object();
    for (const char* field : GetParam().paid) {
      const nlohmann::json::json_pointer at(field);
      out[field] = state.is_object() && state.contains(at) ? state.at(at) : nlohmann::json();
    }
    return out;
  }

  static bool owesNothing(const nlohmann::json& state) {
    const nlohmann::json::json_pointer at("/base_key/jiangliOwed");
    return !state.contains(at) || state.at(at).is_null() || state.at(at) == "";
  }

  TempDir dir;
};

TEST_P(ActionKill, AKillAtAnyRenameLosesNothingAndPaysNothingTwice) {
  const KillAction& action = GetParam();
  const std::string base = dir.file("base");
  const GameRun setup = play(action.setup, base, kSetupClock);
  ASSERT_EQ(setup.exitCode, 0) << action.setup << ": " << setup.err;
  if (!action.penPets.empty() || action.baseFields != std::string("{}")) {
    ASSERT_NO_FATAL_FAILURE(editSave(base, action));
  }

  const nlohmann::json before = paid(nextStart(copyOf(base, "before")));
  const std::string whole = copyOf(base, "whole");
  const GameRun done = play(action.action, whole, action.clock);
  ASSERT_EQ(done.exitCode, 0) << action.action << ": " << done.err;
  const nlohmann::json after = paid(nextStart(whole));
  ASSERT_NE(before, after) << "the action changed none of " << before.dump();

  bool finished = false;
  int at = 1, owedKills = 0;
  for (; !finished && at <= kMostRenames; ++at) {
    SCOPED_TRACE("killed at rename " + std::to_string(at));
    const std::string data = copyOf(base, "k" + std::to_string(at));
    finished = play(action.action, data, action.clock, killedAt(at)).exitCode == 0;
    const bool owed = savedOwed(data);
    const std::string owing = owed ? copyOf(data, "owing") : "";
    const nlohmann::json state = nextStart(data);
    const nlohmann::json now = paid(state);
    EXPECT_TRUE(now == before || now == after)
        << "before: " << before.dump() << "\nafter:  " << after.dump()
        << "\nnext start: " << now.dump();
    EXPECT_TRUE(owesNothing(state)) << state["base_key"].dump();
    // What that start paid stays paid once: the start after it pays nothing more.
    if (owed) {
      ++owedKills;
      EXPECT_EQ(paid(nextStart(data)), now);
      // The start that pays it killed at each of its own renames: paid once all the same.
      bool paying = false;
      for (int again = 1; !paying && again <= kMostRenames; ++again) {
        SCOPED_TRACE("the next start killed at rename " + std::to_string(again));
        const std::string cut = copyOf(owing, "cut");
        paying = play("look", cut, action.clock, killedAt(again)).exitCode == 0;
        EXPECT_EQ(paid(nextStart(cut)), now);
        fs::remove_all(cut);
      }
      fs::remove_all(owing);
    }
    fs::remove_all(data);
  }
  EXPECT_TRUE(finished) << action.action << " never ran to its end";
  RecordProperty("renames", at - 1);
  RecordProperty("killsLeavingARewardOwed", owedKills);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionKill, ::testing::ValuesIn(kActions),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
