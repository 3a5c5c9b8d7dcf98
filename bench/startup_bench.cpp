// Start-up time of a late-game player (35 occupied nests, a full pen, every level, skin and
// achievement): from the start of the process to the first frame of the main view, headless
// with no frame pacing, and how that compares to the honest floor: reading the fourteen tables
// and decrypting and parsing that player's save, by themselves.
//   startup.first_frame_ms   process start → first main-view frame (target: under 500 ms)
//   startup.floor_ms         tables read, late-game save decrypted and parsed (best of 9)
//   startup.ratio_to_load    first_frame_ms ÷ floor_ms
#include <spdlog/spdlog.h>
#include <stdlib.h>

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

  RecordFigure("startup.first_frame_ms", firstFrameMs);
  RecordFigure("startup.floor_ms", loadMs);
  RecordFigure("startup.ratio_to_load", loadMs > 0 ? firstFrameMs / loadMs : 0);
  std::filesystem::remove_all(saves);
  return 0;
}
