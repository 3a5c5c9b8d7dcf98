// What a command-line run prints: what was asked for, its errors and its result line; the log
// goes to the data folder's petnest.log, and to standard error only with --verbose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "app/AppLog.h"

using namespace startup_test;

namespace {

// Ends in quit, so the process leaves by itself and the tests can check its exit code.
const char* kShortPlay = "until GameView 20\nwait 1\nquit\n";

// Both streams must be exactly empty, so one stray line on either fails the test. The log file is
// read afterwards to show that the messages were redirected and not simply dropped.
TEST(TerminalOutputTest, AGameRunPrintsNothingAndLogsToItsDataFolder) {
  TempDir dir;
  WriteFileText(dir.file("play.txt"), kShortPlay);
  const GameRun run = RunGame({"--script", "play.txt", "--data-dir", dir.file("data")}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const std::string log = ReadFileText(dir.file(std::string("data/") + AppLog::kFileName));
  EXPECT_NE(log.find("setting platform_type = "), std::string::npos) << log;
  EXPECT_NE(log.find("开始加载资源"), std::string::npos) << log;
}

TEST(TerminalOutputTest, VerboseAlsoWritesTheLogToStandardError) {
  TempDir dir;
  WriteFileText(dir.file("play.txt"), kShortPlay);
  const GameRun run =
      RunGame({"--script", "play.txt", "--data-dir", dir.file("data"), "--verbose"}, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The level tag is part of the match here, so the text must come from the formatted log.
  // Standard output stays empty even in this mode.
  EXPECT_NE(run.err.find("[info] setting platform_type = "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("开始加载资源"), std::string::npos) << run.err;
}

TEST(TerminalOutputTest, SaveCommandsPrintTheirResultOrErrorAndLeaveTheFolderAlone) {
  TempDir dir;
  WriteFileText(dir.file("play.txt"), kShortPlay);
  // A full run comes first, so the folder holds a save to export.
  ASSERT_EQ(RunGame({"--script", "play.txt", "--data-dir", dir.file("data")}, dir.path()).exitCode,
            0);
  // That run left a log. Removing it lets the check after the export prove that the export wrote
  // none.
  std::filesystem::remove(dir.file(std::string("data/") + AppLog::kFileName));

  const GameRun exported =
      RunGame({"--data-dir", dir.file("data"), "--export-save", "e.txt"}, dir.path());
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test. With the newline count of 1 it pins the output to a single line.
  EXPECT_EQ(exported.out.rfind("存档已导出到 e.txt", 0), 0u) << exported.out;
  EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 1) << exported.out;
  EXPECT_FALSE(std::filesystem::exists(dir.file(std::string("data/") + AppLog::kFileName)));

  const GameRun failed =
      RunGame({"--data-dir", dir.file("nowhere"), "--export-save", "f.txt"}, dir.path());
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err.rfind("petnest: 导出失败：", 0), 0u) << failed.err;
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
  // The failed export must not create the folder it was pointed at.
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

}  // namespace
