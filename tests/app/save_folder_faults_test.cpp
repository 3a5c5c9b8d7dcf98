// The save folder as a player (or anything else on the machine) can leave it, met by the real
// binary: blank, short and damaged files, clocks moved, hostile and huge imports, two runs at
// once, and kills between the steps of an import.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "save/SaveTransfer.h"

using namespace startup_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kClock = "1766570000";  // 2025-12-24, the first session
constexpr const char* kLater = "1766580000";  // the same day, a few hours on

// A first session that leaves a save with two nests and two pets.
constexpr const char* kFirstSession =
    "until GameView 20\nwait 1\ntap btn_go\nwait 7\ntapat 375 1049\nwait 1\ntapat 105 904\n"
    "wait 1\ntapat 185 1049\nwait 1\ntapat 285 904\nwait 62\ntapat 105 782\ntapat 285 782\n"
    "wait 2\nquit\n";
// A later session that collects the two nests' gold (so the main save is written).
constexpr const char* kCollect =
    "until GameView 20\nwait 40\ntapat 105 782\ntapat 285 782\nwait 2\nquit\n";
constexpr const char* kLook = "until GameView 20\nstate s.json\nquit\n";

using Files = std::map<std::string, std::string>;

Files FolderFiles(const std::string& folder) {
  Files out;
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::directory_iterator(folder))
    out[e.path().filename().string()] = ReadFileText(e.path().string());
  return out;
}

std::vector<std::string> Named(const std::string& folder, const std::string& part) {
  std::vector<std::string> names;
  for (const auto& [name, text] : FolderFiles(folder))
    if (name.find(part) != std::string::npos) names.push_back(name);
  return names;
}

// What a start-up made of the save: the player's state as the game holds it.
struct Loaded {
  int64_t gold = -1;
  size_t pets = 0;
  nlohmann::json state;
};

class SaveFolderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileText(dir.file("first.txt"), kFirstSession);
    WriteFileText(dir.file("collect.txt"), kCollect);
    WriteFileText(dir.file("look.txt"), kLook);
  }

  GameRun petnest(const std::vector<std::string>& args) { return RunGame(args, dir.path()); }

  // A played folder: the first session, at `clock`.
  std::string played(const std::string& name, const std::string& clock = kClock) {
    const GameRun run = petnest(
        {"--script", "first.txt", "--data-dir", dir.file(name), "--clock", clock, "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return dir.file(name);
  }

  Loaded look(const std::string& data, const std::string& clock = kLater) {
    fs::remove(dir.file("s.json"));
    const GameRun run =
        petnest({"--script", "look.txt", "--data-dir", data, "--clock", clock, "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Loaded out;
    out.state = nlohmann::json::parse(ReadFileText(dir.file("s.json")), nullptr, false);
    if (!out.state.is_object()) return out;
    out.state.erase("time");
    if (out.state["base_key"].is_object()) out.state["base_key"]["gold"].get_to(out.gold);
    out.pets = out.state["pet_key"].size();
    return out;
  }

  std::string exportLine(const std::string& data) {
    fs::remove(dir.file("e.txt"));
    const GameRun run = petnest({"--data-dir", data, "--export-save", "e.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadFileText(dir.file("e.txt"));
  }

  GameRun import(const std::string& data, const std::string& text, bool yes = true) {
    WriteFileText(dir.file("in.txt"), text);
    std::vector<std::string> args = {"--data-dir", data, "--import-save", "in.txt"};
    if (yes) args.push_back("--yes");
    return petnest(args);
  }

  std::string copyOf(const std::string& from, const std::string& name) {
    fs::copy(from, dir.file(name), fs::copy_options::recursive);
    return dir.file(name);
  }

  TempDir dir;
};

// The first save of a played folder with one character changed in the middle.
std::string Damaged(const std::string& line) {
  std::string out = line;
  out[out.size() / 2] = out[out.size() / 2] == 'A' ? 'B' : 'A';
  return out;
}

TEST_F(SaveFolderFaults, AnyUnreadableMainSaveFallsBackToTheBackupThenTheNewestDatedCopy) {
  const std::string a = played("a");
  const std::string good = ReadFileText(a + "/gamejm.json");
  ASSERT_EQ(Named(a, "gamejm.json.2025-").size(), 1u);
  ASSERT_EQ(look(copyOf(a, "whole")).pets, 2u);
  const std::pair<const char*, std::string> mains[] = {{"blank", ""},
                                                       {"a blank line", "\n"},
                                                       {"short", good.substr(0, 100)},
                                                       {"damaged", Damaged(good)}};
  const char* backups[] = {"removed", "blank", "damaged"};
  int n = 0;
  for (const auto& [what, text] : mains) {
    for (const std::string backup : backups) {
      SCOPED_TRACE(std::string(what) + " main save, backup " + backup);
      const std::string t = copyOf(a, "t" + std::to_string(n++));
      WriteFileText(t + "/gamejm.json", text);
      if (backup == "removed") fs::remove(t + "/gamejm.json.bak");
      if (backup == "blank") WriteFileText(t + "/gamejm.json.bak", "");
      if (backup == "damaged") WriteFileText(t + "/gamejm.json.bak", Damaged(good));
      // The dated copy of the day holds the two pets: the game goes on from there, and what it
      // writes then is that game again, not a new one over the dated copy.
      EXPECT_EQ(look(t).pets, 2u);
      EXPECT_EQ(look(t).pets, 2u);
    }
  }
  // A usable backup comes before the dated copy.
  const std::string t = copyOf(a, "blank-main");
  WriteFileText(t + "/gamejm.json", "");
  WriteFileText(t + "/gamejm.json.2025-12-24", "");
  EXPECT_EQ(look(t).pets, 2u);
}

TEST_F(SaveFolderFaults, SetAsideCopiesArePrunedByTheirOrderOfWritingNotTheClockInTheirNames) {
  const std::string a = played("a");
  const std::string good = ReadFileText(a + "/gamejm.json");
  // Four starts on a damaged main save; the last with the clock behind the others.
  const char* clocks[] = {"1766600000", "1766600100", "1766600200", "1766500000"};
  for (int i = 0; i < 4; ++i) {
    WriteFileText(a + "/gamejm.json", "damage " + std::to_string(i));
    EXPECT_EQ(look(a, clocks[i]).pets, 2u);
  }
  std::vector<std::string> kept;
  for (const std::string& name : Named(a, "gamejm.json.bad-"))
    kept.push_back(ReadFileText(a + "/" + name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"damage 1", "damage 2", "damage 3"}));
}

TEST_F(SaveFolderFaults, ADatedCopyMadeUnderAFutureClockIsNeitherPreferredNorKeptForever) {
  // A first session under a clock set to 2035, then days of play under the real one.
  const std::string a = played("a", "2066000000");
  const std::vector<std::string> future = Named(a, "gamejm.json.20");
  ASSERT_EQ(future.size(), 1u);
  const GameRun day1 = petnest({"--script", "collect.txt", "--data-dir", a, "--clock", kClock});
  ASSERT_EQ(day1.exitCode, 0) << day1.err;
  ASSERT_EQ(Named(a, "gamejm.json.2025-12-24").size(), 1u);

  // Main save and backup both gone bad: the copy written last is the one to go on from.
  auto from = [&](const std::string& dated, const std::string& name) {
    const std::string x = dir.file(name);
    fs::create_directories(x);
    fs::copy_file(a + "/" + dated, x + "/gamejm.json");
    fs::copy_file(a + "/timejm.json", x + "/timejm.json");
    return look(x).state;
  };
  const nlohmann::json real = from("gamejm.json.2025-12-24", "x-real");
  ASSERT_NE(real, from(future[0], "x-future"));
  // (In the folder itself: a copy of it would have new times.)
  WriteFileText(a + "/gamejm.json", "damage");
  WriteFileText(a + "/gamejm.json.bak", "damage");
  EXPECT_EQ(look(a).state, real);

  // Three more days: the three written last stay, the one from 2035 goes.
  for (const char* clock : {"1766656400", "1766742800"}) {
    const GameRun run = petnest({"--script", "collect.txt", "--data-dir", a, "--clock", clock});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  const std::vector<std::string> kept = Named(a, "gamejm.json.20");
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), future[0]), 0) << future[0];
}

TEST_F(SaveFolderFaults, AnOutputNamedOnTheCommandLineNeverWritesOverTheSavesOwnFiles) {
  const std::string a = played("a");
  const Files before = FolderFiles(a);
  for (const char* option : {"--screenshot", "--export-save"}) {
    for (const char* file : {"gamejm.json", "timejm.json.bak", "gamejm.json.2025-12-24"}) {
      SCOPED_TRACE(std::string(option) + " " + file);
      const GameRun run = petnest(
          {"--headless", "--fast", "--seconds", "1", "--data-dir", a, option, a + "/" + file});
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_NE(run.err.find("will not write over the save file"), std::string::npos) << run.err;
      EXPECT_EQ(FolderFiles(a), before);
    }
  }
}

TEST_F(SaveFolderFaults, AnImportKeepsTheSaveTheGameWouldLoad) {
  const std::string line = exportLine(played("a"));
  const std::string b = played("b", "1766400000");
  const std::string backup = ReadFileText(b + "/gamejm.json.bak");
  ASSERT_FALSE(backup.empty());
  const std::pair<const char*, std::string> mains[] = {
      {"blank", ""}, {"damaged", Damaged(ReadFileText(b + "/gamejm.json"))}};
  int n = 0;
  for (const auto& [what, text] : mains) {
    SCOPED_TRACE(std::string(what) + " main save");
    const std::string t = copyOf(b, "t" + std::to_string(n++));
    WriteFileText(t + "/gamejm.json", text);
    const Files before = FolderFiles(t);
    // The backup is the save the game would load: replacing it needs --yes.
    EXPECT_EQ(import(t, line, false).exitCode, 3);
    EXPECT_EQ(FolderFiles(t), before);
    const GameRun done = import(t, line);
    ASSERT_EQ(done.exitCode, 0) << done.err;
    const std::vector<std::string> kept = Named(t, "gamejm.json.import-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileText(t + "/" + kept[0]), backup);
    EXPECT_EQ(ReadFileText(t + "/gamejm.json.bak"), backup);
    EXPECT_EQ(exportLine(t), line);
  }
}

TEST_F(SaveFolderFaults, AnImportReadsAFewMegabytesAtMostAndKeepsThreeCopies) {
  const std::string a = played("a");
  const Files before = FolderFiles(a);
  // A device that never ends.
  const GameRun zero = petnest({"--data-dir", a, "--import-save", "/dev/zero", "--yes"});
  EXPECT_EQ(zero.exitCode, 1);
  EXPECT_NE(zero.err.find("/dev/zero：文件太大"), std::string::npos) << zero.err;
  EXPECT_EQ(FolderFiles(a), before);

  // A line with a right checksum around a huge player id, and one just over the game's limit.
  std::string error;
  auto texts = savetransfer::DecodeLine(exportLine(a), &error);
  ASSERT_TRUE(texts) << error;
  auto withId = [&](const std::string& id) {
    auto main = nlohmann::json::parse(texts->main);
    auto base = nlohmann::json::parse(main["base_key"].get<std::string>());
    base["uuid"] = id;
    main["base_key"] = base.dump();
    return savetransfer::EncodeLine({main.dump(), texts->time});
  };
  const std::pair<std::string, const char*> hostile[] = {
      {withId(std::string(6 << 20, 'x')), "文件太大"},
      {withId(std::string(65, 'x')), "玩家编号太长"},
      {withId("ab\ncd"), "不可显示"}};
  for (const auto& [text, why] : hostile) {
    const GameRun run = import(a, text);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err.substr(0, 300);
  }
  EXPECT_EQ(FolderFiles(a), before);

  for (int i = 0; i < 5; ++i) ASSERT_EQ(import(a, withId("p" + std::to_string(i))).exitCode, 0);
  EXPECT_EQ(Named(a, "gamejm.json.import-").size(), 3u);
  EXPECT_EQ(Named(a, "timejm.json.import-").size(), 3u);
}

TEST_F(SaveFolderFaults, AnImportRefusesWhatTheGameNeverStoresAndSaysWhatTheFileIs) {
  const std::string a = played("a");
  const std::string line = exportLine(a);
  std::string error;
  auto texts = savetransfer::DecodeLine(line, &error);
  ASSERT_TRUE(texts) << error;
  using Edit = std::function<void(nlohmann::json&)>;
  auto edited = [&](const Edit& edit) {
    auto main = nlohmann::json::parse(texts->main);
    edit(main);
    return savetransfer::EncodeLine({main.dump(), texts->time});
  };
  auto base = [](const std::string& field, int64_t value) {
    return Edit([=](nlohmann::json& main) {
      auto b = nlohmann::json::parse(main["base_key"].get<std::string>());
      b[field] = value;
      main["base_key"] = b.dump();
    });
  };
  auto pets = [](const std::function<void(nlohmann::json&)>& edit) {
    return Edit([=](nlohmann::json& main) {
      auto list = nlohmann::json::parse(main["pet_key"].get<std::string>());
      edit(list);
      main["pet_key"] = list.dump();
    });
  };
  const std::pair<std::string, const char*> refused[] = {
      {edited(base("gold", -5)), "金币是负数"},
      {edited(base("zuan", -1)), "钻石是负数"},
      {edited(pets([](nlohmann::json& l) { l.push_back(l[0]); })), "重复"},
      {edited(pets([](nlohmann::json& l) { l[0]["petId"] = 987654; })), "宠物种类 987654 不存在"},
      {edited([](nlohmann::json& main) { main = nlohmann::json::object(); }), "主存档是空的"},
      {"", "文件是空的"},
      {"\n  \n", "文件是空的"},
      {ReadFileText(a + "/gamejm.json"), "存档文件本身"},
      {texts->main, "JSON"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "二进制文件"},
      {line.substr(0, line.size() - 10), "存档文本不完整"}};
  const Files before = FolderFiles(a);
  for (const auto& [text, why] : refused) {
    SCOPED_TRACE(why);
    const GameRun run = import(a, text);
    EXPECT_EQ(run.exitCode, 1);
    // The message names the file and what is wrong with it.
    EXPECT_NE(run.err.find("in.txt："), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    EXPECT_EQ(FolderFiles(a), before);
  }
  // An editor's byte-order mark, Windows line ends and a note after the line are fine.
  for (const std::string& text : {"\xEF\xBB\xBF" + line, line + "\r\n", line + "\n\nmy save\n"}) {
    const GameRun run = import(a, text);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
}

TEST_F(SaveFolderFaults, AnExportTakesTheSaveTheGameWouldLoad) {
  const std::string a = played("a");
  for (const std::string& main : {std::string(), Damaged(ReadFileText(a + "/gamejm.json"))}) {
    const std::string t = copyOf(a, main.empty() ? "blank" : "damaged");
    WriteFileText(t + "/gamejm.json", main);
    const Files before = FolderFiles(t);
    const GameRun run = petnest({"--data-dir", t, "--export-save", "e.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("宠物 2"), std::string::npos) << run.out;
    // Reading leaves the folder as it was.
    EXPECT_EQ(FolderFiles(t), before);
  }
}

// Another run holding the folder, from outside: the lock a game takes.
class HeldFolder {
 public:
  explicit HeldFolder(const std::string& folder) {
    fd_ = open((folder + "/petnest.lock").c_str(), O_RDWR | O_CREAT, 0600);
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldFolder() {
    if (fd_ >= 0) close(fd_);
  }
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

TEST_F(SaveFolderFaults, OneRunAtATimeWritesTheFolder) {
  const std::string a = played("a");
  const std::string line = exportLine(played("b", "1766400000"));
  {
    HeldFolder other(a);
    ASSERT_TRUE(other.held());
    const Files before = FolderFiles(a);
    for (const GameRun& run :
         {petnest({"--headless", "--fast", "--seconds", "1", "--data-dir", a}), import(a, line)}) {
      EXPECT_NE(run.exitCode, 0);
      EXPECT_NE(run.err.find("另一个宠物小窝正在使用存档文件夹"), std::string::npos) << run.err;
      EXPECT_EQ(FolderFiles(a), before);
    }
    // Reading is not writing: an export still works.
    EXPECT_EQ(exportLine(a).find(savetransfer::kTag), 0u);
  }
  // Two real games: the second one says so and leaves; the first plays on.
  const pid_t first = StartGame({"--headless", "--seconds", "6", "--data-dir", a}, dir.path());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  TempDir other;
  const GameRun second =
      RunGame({"--headless", "--fast", "--seconds", "1", "--data-dir", a}, other.path());
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("另一个宠物小窝正在使用存档文件夹"), std::string::npos) << second.err;
  const GameRun late = import(a, line);
  EXPECT_EQ(late.exitCode, 1) << late.err;
  EXPECT_TRUE(Named(a, ".import-").empty());
  EXPECT_EQ(WaitGame(first, dir.path()).exitCode, 0);
}

TEST_F(SaveFolderFaults, AnImportKilledAtAnyRenameLosesNothing) {
  const std::string line = exportLine(played("a"));
  const std::string b = played("b", "1766400000");
  std::string error;
  const auto oldTexts = savetransfer::DecodeLine(exportLine(b), &error);
  const auto newTexts = savetransfer::DecodeLine(line, &error);
  ASSERT_TRUE(oldTexts && newTexts) << error;
  const std::string oldMain = ReadFileText(b + "/gamejm.json");
  WriteFileText(dir.file("in.txt"), line);
  const std::string preload =
      "LD_PRELOAD=" + std::string(PETNEST_BINARY_DIR) + "/libkill_at_rename.so";
  bool finished = false;
  for (int at = 1; !finished && at < 20; ++at) {
    SCOPED_TRACE("killed at rename " + std::to_string(at));
    const std::string t = copyOf(b, "t" + std::to_string(at));
    const pid_t pid = StartGame({"--data-dir", t, "--import-save", "in.txt", "--yes"}, dir.path(),
                                {preload, "PETNEST_KILL_AT_RENAME=" + std::to_string(at),
                                 "ASAN_OPTIONS=verify_asan_link_order=0"});
    const GameRun run = WaitGame(pid, dir.path());
    finished = run.exitCode == 0;
    // The game loads the old save or the new one, never a new game or a mix of the two mains.
    const auto now = savetransfer::DecodeLine(exportLine(t), &error);
    ASSERT_TRUE(now) << error;
    EXPECT_TRUE(now->main == oldTexts->main || now->main == newTexts->main);
    // The old save is what the game loads, or an import copy holds it.
    bool oldKept = now->main == oldTexts->main;
    for (const std::string& name : Named(t, "gamejm.json.import-"))
      oldKept = oldKept || ReadFileText(t + "/" + name) == oldMain;
    EXPECT_TRUE(oldKept);
    // The next start clears what the cut import left; done again, the import lands whole.
    EXPECT_GE(look(t).pets, 2u);
    EXPECT_TRUE(Named(t, ".tmp").empty()) << ::testing::PrintToString(Named(t, ".tmp"));
    const GameRun again =
        RunGame({"--data-dir", t, "--import-save", "in.txt", "--yes"}, dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(exportLine(t), line);
  }
  EXPECT_TRUE(finished) << "the import never ran to its end";
}

}  // namespace
