// Pet Nest: reads the command line and the settings, then runs the game (or plays a script).
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/SaveCommands.h"
#include "app/Simulate.h"
#include "app/script/Script.h"
#include "app/script/ScriptClock.h"
#include "app/script/ScriptRunner.h"
#include "app/script/StateDump.h"
#include "core/random/RandomSource.h"
#include "core/settings/Settings.h"
#include "core/time/TimeTool.h"
#include "engine/app/App.h"
#include "engine/art/AtlasCache.h"
#include "engine/resources/ResourceStore.h"
#include "services/OnlineServices.h"

namespace {
// The game clock follows the app's game time while the app lives, and keeps its last
// reading once the app is gone (the final save still reads it).
struct GameTimeLink {
  ScriptClock* clock = nullptr;
  GameTimeLink(ScriptClock* c, App& app) : clock(c) {
    if (!clock) return;
    clock->SetGameTime([&app] {
      return static_cast<double>(app.Tree().FrameCount()) / app.Config().framesPerSecond;
    });
  }
  ~GameTimeLink() {
    if (clock) clock->FreezeGameTime();
  }
  GameTimeLink(const GameTimeLink&) = delete;
  GameTimeLink& operator=(const GameTimeLink&) = delete;
};

int Fail(const std::string& line, int status) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  CommandLineResult cl = ParseCommandLine(argc, argv);
  if (cl.exit) {
    std::fputs(cl.output.c_str(), cl.exitCode == 0 ? stdout : stderr);
    return cl.exitCode;
  }
  const LaunchOptions& launch = cl.options;
  QuitSignals::Install();
  std::string error;

  // A script is read and checked whole before anything starts.
  Script script;
  if (!launch.script.empty()) {
    std::string text;
    if (!ReadScriptFile(launch.script, &text, &error)) return Fail("petnest: " + error, 2);
    if (!ParseScript(launch.script, text, &script, &error)) return Fail(error, 1);
  }

  const std::string assets = ResourceStore::DefaultAssetsDir(PETNEST_ASSETS_DIR);
  if (!LoadAppSettings(assets, launch, &error)) return Fail("petnest: " + error, 1);
  for (const std::string& line : Settings::Instance().Describe()) spdlog::info("setting {}", line);
  if (!launch.exportSave.empty()) return RunExportSave(launch.exportSave);
  if (!launch.importSave.empty()) return RunImportSave(launch.importSave, launch.yes);
  if (launch.simulateDays)
    return RunSimulation(*launch.simulateDays, launch.seed.value_or(1), launch.simulateOut, assets);

  // Repeatable runs: the game clock from --clock, the random source from --seed.
  std::unique_ptr<ScriptClock> clock;
  if (launch.clockStart || !launch.script.empty()) {
    clock = std::make_unique<ScriptClock>(launch.clockStart);
    TimeTool::SetClock(clock.get());
  }
  SeededRandom seeded(launch.seed.value_or(0));
  if (launch.seed) Random::Set(&seeded);

  GameAppOptions options;
  const bool pixels = !launch.screenshot.empty() || script.HasStep(ScriptStep::Kind::Screenshot);
  options.renderer = !launch.Headless() ? RendererKind::Window
                     : pixels           ? RendererKind::Offscreen
                                        : RendererKind::Headless;
  options.windowWidth = launch.windowWidth;
  options.windowHeight = launch.windowHeight;
  options.fast = launch.Fast();
  options.assetsDir = assets;
  options.packageDir = BundlePlan::DefaultPackageDir();
  options.artCacheFolder = AtlasCache::DefaultFolder();

  OnlineServices::Start();
  int status = 0;
  {
    GameApp game(options);
    if (!game.Start(&error)) {
      status = Fail("petnest: " + error, 1);
    } else {
      App& app = game.GetApp();
      GameTimeLink link(clock.get(), app);
      // A set game clock follows game time, so a paced run keeps its pace by the steady
      // clock; a fast run keeps the game's clock, so everything it stamps repeats exactly.
      if (launch.clockStart && !options.fast) app.SetClock(nullptr);
      if (!launch.script.empty()) {
        ScriptRunner runner(app, *clock);
        if (!runner.Run(script, &error)) status = Fail(error, 1);
      } else {
        game.Run(launch.seconds);
      }
      if (!game.SaveAtExit(&error))
        status = Fail("petnest: the game could not be saved: " + error, 1);
      if (!launch.screenshot.empty() && !game.Screenshot(launch.screenshot))
        status = Fail("petnest: cannot write the screenshot " + launch.screenshot, 1);
      if (!launch.stateFile.empty() && !WriteStateDump(launch.stateFile, &error))
        status = Fail("petnest: " + error, 1);
    }
  }
  OnlineServices::Shutdown();
  Random::Set(nullptr);
  TimeTool::SetClock(nullptr);
  return status;
}
