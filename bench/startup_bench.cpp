// Start-up time of a late-game player (35 occupied nests, a full pen, every level, skin and
// achievement): from the start of the process to the first frame of the main view, headless
// with no frame pacing, and how that compares to the honest floor: reading the fourteen tables
// and decrypting and parsing that player's save, by themselves.
//   startup.first_frame_ms   process start → first main-view frame (target: under 500 ms)
//   startup.floor_ms         tables read, late-game save decrypted and parsed (best of 9)
//   startup.ratio_to_load    first_frame_ms ÷ floor_ms
// And the same start with pixels: the game made and run to its first main-view frame on the
// software target (the picture drawn, as for a screenshot), the painted atlases taken from a
// cache an earlier start filled, beside the same start headless; each start in a process of
// its own.
//   startup.pixels_first_frame_ms     game made → first main-view frame drawn, warm cache
//                                     (goal 150)
//   startup.headless_first_frame_ms   the same start headless
//   startup.pixels_ratio_to_headless  pixels_first_frame_ms ÷ headless_first_frame_ms (goal 3)
//   startup.pixels_cold_first_frame_ms  with pixels and an empty cache (every atlas painted)
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/save/SaveFixtures.h"
#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "core/config/ConfigManager.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "engine/app/App.h"
#include "game/GameView.h"
#include "save/LocalManager.h"
#include "services/OnlineServices.h"
#include "support/BenchGame.h"
#include "support/BenchResults.h"

namespace {
using Steady = std::chrono::steady_clock;
double MsSince(Steady::time_point t0) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t0).count();
}

// Writes a late-game player's save into the data folder, its records pointing at rows of
// the shipped tables.
bool WriteLateGameSave(const std::string& assets, std::string* error) {
  GameManager::ResetForTests();
  GameManager::applySettings(Settings::Instance());
  GameManager& gm = GameManager::Instance();
  gm.configManager->setAssetsDir(assets);
  if (!gm.configManager->initData(error)) return false;
  savefixtures::BuildLateGame(gm);
  const auto& pets = gm.configManager->petVoAry;
  const auto& skills = gm.configManager->skillVoAry;
  const auto& gifts = gm.configManager->giftVoAry;
  size_t i = 0;
  for (const auto& pet : gm.gamePetVoAry) {
    pet->petVo = pets[i % pets.size()];
    pet->skillMap["skill_1"]->skillVo = skills[i % skills.size()];
    ++i;
  }
  for (const auto& gift : gm.gameGiftVoAry) gift->giftVo = gifts[i++ % gifts.size()];
  auto store = std::make_unique<LocalManager>();
  LocalManager& local = *store;
  gm.localManager = std::move(store);
  savefixtures::RefreshAll(local, gm);
  local.saveData();
  const bool ok = local.flushNow();
  if (!ok) *error = "the late-game save could not be written";
  GameManager::ResetForTests();
  return ok;
}
// Milliseconds from making the game to its first main-view frame, in a child process (so
// each start is a first one); negative when the start fails.
double TimedStart(RendererKind renderer, const std::string& cacheFolder) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    double ms = -1;
    const auto t0 = Steady::now();
    GameAppOptions options;
    options.renderer = renderer;
    options.fast = true;
    options.assetsDir = PETNEST_ASSETS_DIR;
    options.packageDir = BundlePlan::DefaultPackageDir();
    options.artCacheFolder = cacheFolder;
    {
      GameApp game(options);
      std::string error;
      if (game.Start(&error)) {
        App& app = game.GetApp();
        for (int frame = 0; frame < 600 && !game.GameViewNode(); ++frame) app.StepFrame();
        if (game.GameViewNode()) {
          app.StepFrame();  // the main view's first frame, drawn
          ms = MsSince(t0);
        }
      } else {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
      }
    }
    if (write(fds[1], &ms, sizeof ms) != sizeof ms) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  double ms = -1;
  if (pid < 0 || read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return ms;
}

}  // namespace

int main() {
  const auto processStart = Steady::now();
  spdlog::set_level(spdlog::level::warn);

  const std::string saves = PrepareHeadlessRun("startup_bench", true);
  if (saves.empty()) return 1;
  const std::string assets = PETNEST_ASSETS_DIR;
  std::string error;

  if (!WriteLateGameSave(assets, &error)) {
    std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
    return 1;
  }

  GameAppOptions options;
  options.renderer = RendererKind::Headless;
  options.fast = true;
  options.assetsDir = assets;
  options.packageDir = BundlePlan::DefaultPackageDir();
  double firstFrameMs = 0;
  {
    GameApp game(options);
    if (!game.Start(&error)) {
      std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
      return 1;
    }
    App& app = game.GetApp();
    for (int frame = 0; frame < 600 && !game.GameViewNode(); ++frame) app.StepFrame();
    if (!game.GameViewNode()) {
      std::fprintf(stderr, "startup_bench: the main view never appeared\n");
      return 1;
    }
    app.StepFrame();  // the main view's first frame
    firstFrameMs = MsSince(processStart);
  }
  OnlineServices::Shutdown();

  // The tables and the late-game save loaded by themselves, best of several.
  std::vector<double> loads;
  for (int run = 0; run < 9; ++run) {
    MainThreadTaskQueue::Clear();
    GameManager::ResetForTests();
    GameManager::applySettings(Settings::Instance());
    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(assets);
    auto store = std::make_unique<LocalManager>();
    LocalManager* local = store.get();
    gm.localManager = std::move(store);
    const auto t0 = Steady::now();
    if (!gm.configManager->initData(&error)) {
      std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
      return 1;
    }
    local->loadAtStartup();
    loads.push_back(MsSince(t0));
  }
  const double loadMs = *std::min_element(loads.begin(), loads.end());

  MainThreadTaskQueue::Clear();
  GameManager::ResetForTests();
  const std::string cache = saves + "/art-cache";
  const double coldMs = TimedStart(RendererKind::Offscreen, cache);
  const double pixelsMs = TimedStart(RendererKind::Offscreen, cache);
  const double headlessMs = TimedStart(RendererKind::Headless, "");
  if (coldMs < 0 || pixelsMs < 0 || headlessMs < 0) {
    std::fprintf(stderr, "startup_bench: a timed start did not reach the main view\n");
    return 1;
  }

  RecordFigure("startup.first_frame_ms", firstFrameMs);
  RecordFigure("startup.floor_ms", loadMs);
  RecordFigure("startup.ratio_to_load", loadMs > 0 ? firstFrameMs / loadMs : 0);
  RecordFigure("startup.pixels_first_frame_ms", pixelsMs);
  RecordFigure("startup.headless_first_frame_ms", headlessMs);
  RecordFigure("startup.pixels_ratio_to_headless", pixelsMs / headlessMs);
  RecordFigure("startup.pixels_cold_first_frame_ms", coldMs);
  std::filesystem::remove_all(saves);
  return 0;
}
