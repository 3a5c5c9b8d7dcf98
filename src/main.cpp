// Pet Nest: reads the command line and the settings, then runs the game (or plays a script).
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/AppLog.h"
#include "app/AppSettings.h"
#include "app/BundlePlan.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/GameApp.h"
#include "app/QuitSignals.h"
#include "app/SaveCommands.h"
#include "app/Simulate.h"
#include "app/script/Script.h"
#include "app/script/ScriptClock.h"
#include "app/script/ScriptRunner.h"
#include "app/script/SessionRecorder.h"
#include "app/script/StateDump.h"
#include "core/random/RandomSource.h"
#include "core/settings/Settings.h"
#include "core/time/TimeTool.h"
#include "engine/app/App.h"
#include "engine/art/AtlasCache.h"
#include "engine/resources/ResourceStore.h"
#include "save/DiskSaveStorage.h"
#include "services/OnlineServices.h"
#include "services/ads/ADTool.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/ads/ScriptedVideoPresenter.h"
#include "services/host/DataFolder.h"
#include "ui/ads/RewardVideoOverlay.h"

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

// A start the script names and the command line names too must be the same start.
template <class T>
bool Agree(const std::optional<T>& fromScript, std::optional<T>& fromCommandLine,
           const char* option, std::string* error) {
  if (!fromScript) return true;
  if (fromCommandLine && *fromCommandLine != *fromScript) {
    *error = std::string("petnest: the script starts with ") + option + " " +
             std::to_string(*fromScript) + ", the command line gives " +
             std::to_string(*fromCommandLine);
    return false;
  }
  fromCommandLine = fromScript;
  return true;
}

// Scripted videos wait for the script's `video` steps; the videos are the desktop provider's.
std::shared_ptr<ScriptedVideoPresenter> ScriptTheVideos() {
  auto* desktop = dynamic_cast<DesktopAdProvider*>(&ADTool::Provider());
  if (!desktop) return nullptr;
  auto videos = std::make_shared<ScriptedVideoPresenter>();
  desktop->SetPresenter(videos);
  return videos;
}
}  // namespace

int main(int argc, char** argv) {
  CommandLineResult cl = ParseCommandLine(argc, argv);
  if (cl.exit) {
    std::fputs(cl.output.c_str(), cl.exitCode == 0 ? stdout : stderr);
    return cl.exitCode;
  }
  LaunchOptions& launch = cl.options;
  QuitSignals::Install();
  std::string error;

  // A script is read and checked whole before anything starts.
  Script script;
  if (!launch.script.empty()) {
    std::string text;
    if (!ReadScriptFile(launch.script, &text, &error)) return Fail("petnest: " + error, 2);
    if (!ParseScript(launch.script, text, &script, &error)) return Fail(error, 1);
    if (!Agree(script.startClock, launch.clockStart, "start-clock", &error) ||
        !Agree(script.seed, launch.seed, "seed", &error))
      return Fail(error, 2);
  }

  const std::string assets = ResourceStore::DefaultAssetsDir(PETNEST_ASSETS_DIR);
  if (!LoadAppSettings(assets, launch, &error)) return Fail("petnest: " + error, 1);
  if (const std::string refused = RefusedOutputs(launch); !refused.empty())
    return Fail("petnest: " + refused, 2);
  // A game or an import writes the save files: one run at a time. A run turned away touches
  // nothing in the folder, not even the log.
  const bool writes = launch.exportSave.empty() && !launch.simulateDays;
  DataFolderLock lock;
  std::string lockWarning;
  if (writes) {
    switch (lock.Acquire(DefaultDataFolder(), &error)) {
      case DataFolderLock::Result::Locked:
        break;
      case DataFolderLock::Result::Busy:
        return Fail("petnest: " + error, 1);
      case DataFolderLock::Result::Unavailable:
        lockWarning = error;
        break;
    }
  }
  // A game run logs into its data folder. The save commands leave that folder exactly as it
  // was unless they change the save, and the simulation has none: they log to the terminal.
  const bool plays = writes && launch.importSave.empty();
  AppLog::Start(plays ? DataFolder::Ensure() : std::string(), launch.verbose);
  for (const std::string& line : Settings::Instance().Describe()) spdlog::info("setting {}", line);
  if (!lockWarning.empty()) spdlog::warn("{}", lockWarning);
  if (!launch.exportSave.empty()) return RunExportSave(launch.exportSave);
  if (launch.simulateDays)
    return RunSimulation(*launch.simulateDays, launch.seed.value_or(1), launch.simulateOut, assets);
  if (!launch.importSave.empty()) return RunImportSave(launch.importSave, launch.yes, assets);

  // A recorded run is repeatable: it starts its clock and its random source at values of its
  // own when the command line names none, and writes them down.
  std::unique_ptr<SessionRecorder> recorder;
  if (!launch.record.empty()) {
    if (!launch.clockStart) launch.clockStart = std::floor(TimeTool::GetClock().Now());
    if (!launch.seed) launch.seed = std::random_device{}();
    recorder = SessionRecorder::Open(launch.record, *launch.clockStart, *launch.seed, &error);
    if (!recorder) return Fail("petnest: " + error, 2);
  }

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
  options.windowSizeAsked = launch.windowAsked;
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
      // A paced run that must repeat waits for the video provider's answers each frame, as
      // fast runs do, so they land on the same frame every time.
      if (!options.fast && (recorder || !launch.script.empty()))
        app.AddFrameHook([] { ADTool::SettleProvider(); });
      if (!launch.script.empty()) {
        ScriptRunner runner(app, *clock);
        if (launch.stepTimeout) runner.SetStepTimeout(*launch.stepTimeout);
        std::shared_ptr<ScriptedVideoPresenter> videos;
        if (script.HasStep(ScriptStep::Kind::Video)) videos = ScriptTheVideos();
        runner.SetVideos(videos.get());
        if (!runner.Run(script, &error)) status = Fail(error, 1);
      } else {
        if (recorder) {
          auto* desktop = dynamic_cast<DesktopAdProvider*>(&ADTool::Provider());
          auto videos = recorder->Attach(app, RewardVideoOverlay::Instance());
          if (desktop && videos) desktop->SetPresenter(videos);
        }
        game.Run(launch.seconds);
        if (recorder && !recorder->Finish(&error)) status = Fail("petnest: " + error, 1);
        recorder.reset();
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
