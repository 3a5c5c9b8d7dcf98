// The nest board at full load: 35 unlocked nests, each with a busy pet, played headless for
// ten minutes of game time with the real start-up, save store and files.
//   board.update_ms     whole game update per frame, mean (goal: at most 2 ms)
//   board.writes_per_s  main save writes per second of play (goal: at most 1)
//   board.cpu_share     CPU time per second of play, as a share of one core
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "core/state/GameManager.h"
#include "engine/app/App.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"
#include "save/LocalManager.h"
#include "services/OnlineServices.h"
#include "support/BenchGame.h"
#include "support/BenchResults.h"

namespace {
const double kPlaySeconds = QuickBench() ? 10 : 600;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Every write of the main save replaces the file (a new file renamed over the old one), so a
// new inode means one more write.
ino_t FileId(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
}
}  // namespace

int main() {
  spdlog::set_level(spdlog::level::warn);
  const std::string saves = PrepareHeadlessRun("board_bench", true);
  if (saves.empty()) return 1;
  const std::string assets = PETNEST_ASSETS_DIR;
  std::string error;
  GameAppOptions options;
  options.renderer = RendererKind::Headless;
  options.fast = true;
  options.assetsDir = assets;
  options.packageDir = BundlePlan::DefaultPackageDir();

  double updateMs = 0, writesPerSecond = 0, cpuShare = 0;
  {
    GameApp game(options);
    if (!game.Start(&error)) {
      std::fprintf(stderr, "board_bench: %s\n", error.c_str());
      return 1;
    }
    App& app = game.GetApp();
    for (int frame = 0; frame < 600 && !game.GameViewNode(); ++frame) app.StepFrame();
    for (int frame = 0; frame < 300; ++frame) app.StepFrame();  // the starter run settles
    Chongwuwo* board = Chongwuwo::Current();
    if (!board || board->woAry.size() != Chongwuwo::kNestCount) {
      std::fprintf(stderr, "board_bench: the board never appeared\n");
      return 1;
    }
    GameManager& gm = GameManager::Instance();
    gm.woSuoIndex = 2;
    for (size_t i = 0; i < board->woAry.size(); ++i) {
      Wo* wo = board->woAry[i];
      if (!wo->IsUnlocked()) wo->zhijiesuo();
      if (wo->HasPet()) continue;
      auto pet = gm.CreateGamePetVo(static_cast<int>(i % 42) + 1, false);
      if (!pet) continue;
      wo->setPet(pet->id);
      for (int frame = 0; frame < 9; ++frame) app.StepFrame();  // the nests' clocks drift apart
    }
    for (int frame = 0; frame < 60; ++frame) app.StepFrame();

    const std::string mainFile = saves + "/" + LocalManager::kMainFile;
    const int frames = static_cast<int>(kPlaySeconds * app.Config().framesPerSecond);
    ino_t last = FileId(mainFile);
    int writes = 0;
    double updateSum = 0;
    const double cpu0 = CpuSeconds();
    for (int frame = 0; frame < frames; ++frame) {
      app.StepFrame();
      updateSum += app.LastFrameTimes().updateMs;
      const ino_t now = FileId(mainFile);
      if (now != last) ++writes;
      last = now;
    }
    const double cpu = CpuSeconds() - cpu0;
    updateMs = updateSum / frames;
    writesPerSecond = writes / kPlaySeconds;
    cpuShare = cpu / kPlaySeconds;
    if (gm.petGoldMap.size() < Chongwuwo::kNestCount) {
      std::fprintf(stderr, "board_bench: not every nest produced\n");
      return 1;
    }
  }
  OnlineServices::Shutdown();
  RecordFigure("board.update_ms", updateMs);
  RecordFigure("board.writes_per_s", writesPerSecond);
  RecordFigure("board.cpu_share", cpuShare);
  std::filesystem::remove_all(saves);
  return 0;
}
