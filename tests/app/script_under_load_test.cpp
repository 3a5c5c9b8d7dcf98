// A fast scripted run plays frames back to back, so a download that takes longer than a few
// frames of wall time must still land on the same frame: otherwise a script that passes on an
// idle machine waits out its game time on a loaded one. Several copies of the game play one
// script side by side (they load the machine), on "Douyin" with the bundles coming slowly from
// a local asset server, and every copy must end the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "support/LocalHttpServer.h"

using namespace startup_test;

namespace {

constexpr int kCopies = 4;

// Far longer than the frames a fast run plays while the loading screen waits: without the
// wait for downloads, the script below gives up long before the first bundle arrives.
constexpr std::chrono::milliseconds kServerDelay{600};

const char* kScript = R"(# the loading screen gives way to the main view, then a little play
until GameView 30
expect-visible txt_gold
wait 5
state state.json
quit
)";

void ServeBundlesSlowly(LocalHttpServer& server) {
  const std::pair<const char*, const char*> paths[] = {
      {"/uploads/20251019/e5e5e0216df5961960096efccbd3174c.ab", "role.ab"},
      {"/uploads/20251019/26e96e03bdf65031b82372a0d31efd01.ab", "atlas.ab"},
      {"/uploads/20251019/6fcdd7b98a75fdb01185bfe772d76922.ab", "prefab.ab"}};
  const auto bundles = TestBundles();
  for (auto [path, file] : paths) {
    LocalHttpServer::Reply reply;
    const auto& bytes = bundles.at(file);
    reply.body.assign(bytes.begin(), bytes.end());
    reply.contentType = "application/octet-stream";
    reply.hang = kServerDelay;
    server.Answer(path, reply);
  }
}

TEST(ScriptUnderLoadTest, DownloadsLandOnTheSameFrameInEveryCopyRunSideBySide) {
  LocalHttpServer assetServer;
  ServeBundlesSlowly(assetServer);
  std::vector<TempDir> copies(kCopies);
  std::vector<pid_t> pids;
  for (const TempDir& copy : copies) {
    WriteFileText(copy.file("play.txt"), kScript);
    pids.push_back(StartGame(
        {"--script", "play.txt", "--platform", "Douyin", "--asset-server", assetServer.BaseUrl(),
         "--data-dir", copy.file("data"), "--clock", "1750000000", "--seed", "1"},
        copy.path()));
  }
  std::vector<std::string> states;
  for (int i = 0; i < kCopies; ++i) {
    const GameRun run = WaitGame(pids[i], copies[i].path());
    EXPECT_EQ(run.exitCode, 0) << "copy " << i << ": " << run.err;
    EXPECT_EQ(run.err, "") << "copy " << i;
    states.push_back(ReadFileText(copies[i].file("state.json")));
  }
  ASSERT_FALSE(states[0].empty());
  for (int i = 1; i < kCopies; ++i) EXPECT_EQ(states[i], states[0]) << "copy " << i;
  EXPECT_EQ(assetServer.Requests().size(), 3u * kCopies);
}

}  // namespace
