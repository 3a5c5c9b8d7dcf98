// Carrying a save between data folders with the real binary: --export-save, --import-save.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GameProcess.h"
#include "StartupFixture.h"

using namespace startup_test;

namespace {
constexpr const char* kClock = "1766570000";

// A first session that leaves a save with nests and pets: the car's note, the two starter
// boxes opened into the first two nests, a minute of income collected.
constexpr const char* kFirstSession =
    "until GameView 20\nwait 1\ntap btn_go\nwait 7\ntapat 375 1049\nwait 1\ntapat 105 904\n"
    "wait 1\ntapat 185 1049\nwait 1\ntapat 285 904\nwait 62\ntapat 105 782\ntapat 285 782\n"
    "wait 2\nquit\n";
constexpr const char* kLook = "until GameView 20\nwait 5\nstate s.json\nquit\n";

GameRun Petnest(const TempDir& dir, std::vector<std::string> args) {
  return RunGame(args, dir.path());
}

// A later session on `data` (same clock, same seed); its state dump.
std::string Look(const TempDir& dir, const std::string& data) {
  WriteFileText(dir.file("look.txt"), kLook);
  std::filesystem::remove(dir.file("s.json"));
  const GameRun run = Petnest(
      dir, {"--script", "look.txt", "--data-dir", data, "--clock", "1766580000", "--seed", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadFileText(dir.file("s.json"));
}

std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> out;
  if (!std::filesystem::exists(folder)) return out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = ReadFileText(e.path().string());
  return out;
}
}  // namespace

TEST(SaveTransferCommand, AnExportImportedOnAFreshFolderPlaysOnIdentically) {
  TempDir dir;
  WriteFileText(dir.file("first.txt"), kFirstSession);
  ASSERT_EQ(Petnest(dir, {"--script", "first.txt", "--data-dir", dir.file("a"), "--clock", kClock,
                          "--seed", "3"})
                .exitCode,
            0);
  const GameRun exported = Petnest(dir, {"--data-dir", dir.file("a"), "--export-save", "e.txt"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_NE(exported.out.find("小窝 2，宠物 2"), std::string::npos) << exported.out;
  const std::string line = ReadFileText(dir.file("e.txt"));
  // The line carries no key text.
  EXPECT_EQ(line.find("abcdefgh"), std::string::npos);

  const GameRun imported = Petnest(dir, {"--data-dir", dir.file("b"), "--import-save", "e.txt"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  const std::string a = Look(dir, dir.file("a"));
  const std::string b = Look(dir, dir.file("b"));
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST(SaveTransferCommand, ADamagedLineIsRefusedAndAReplacementNeedsYesAndKeepsTheOldSave) {
  TempDir dir;
  WriteFileText(dir.file("first.txt"), kFirstSession);
  ASSERT_EQ(Petnest(dir, {"--script", "first.txt", "--data-dir", dir.file("a"), "--clock", kClock})
                .exitCode,
            0);
  ASSERT_EQ(Petnest(dir, {"--data-dir", dir.file("a"), "--export-save", "e.txt"}).exitCode, 0);
  const std::string line = ReadFileText(dir.file("e.txt"));
  // b gets a save of its own: a fresh start.
  WriteFileText(dir.file("look.txt"), kLook);
  ASSERT_EQ(Petnest(dir, {"--script", "look.txt", "--data-dir", dir.file("b"), "--clock", kClock})
                .exitCode,
            0);
  const auto before = Files(dir.file("b"));
  ASSERT_TRUE(before.count("gamejm.json"));

  // One character changed anywhere, the line cut short, another game's text: refused whole.
  std::string changed = line;
  changed[line.size() / 2] = changed[line.size() / 2] == 'A' ? 'B' : 'A';
  const std::string cases[] = {changed, line.substr(0, line.size() / 2),
                               "SOMEGAME-1:" + line.substr(15), ""};
  for (const std::string& bad : cases) {
    WriteFileText(dir.file("bad.txt"), bad);
    const GameRun run =
        Petnest(dir, {"--data-dir", dir.file("b"), "--import-save", "bad.txt", "--yes"});
    EXPECT_EQ(run.exitCode, 1) << bad;
    EXPECT_NE(run.err.find("存档未改动"), std::string::npos) << run.err;
    EXPECT_EQ(Files(dir.file("b")), before);
  }

  // A good line over an existing save: shown, not done without --yes.
  const GameRun asked = Petnest(dir, {"--data-dir", dir.file("b"), "--import-save", "e.txt"});
  EXPECT_EQ(asked.exitCode, 3);
  EXPECT_NE(asked.err.find("--yes"), std::string::npos) << asked.err;
  EXPECT_EQ(Files(dir.file("b")), before);

  const GameRun done =
      Petnest(dir, {"--data-dir", dir.file("b"), "--import-save", "e.txt", "--yes"});
  ASSERT_EQ(done.exitCode, 0) << done.err;
  const auto after = Files(dir.file("b"));
  bool kept = false;
  for (const auto& [name, text] : after) {
    if (name.rfind("gamejm.json.import-", 0) == 0) kept = text == before.at("gamejm.json");
  }
  EXPECT_TRUE(kept) << "the replaced save is kept under its own name";
  EXPECT_NE(after.at("gamejm.json"), before.at("gamejm.json"));
}
