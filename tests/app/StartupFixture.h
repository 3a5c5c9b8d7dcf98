#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HostBridge.h"
#include "app/LoginView.h"
#include "app/MainView.h"
#include "core/events/EventBus.h"
#include "core/random/RandomSource.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "engine/resources/Bundle.h"
#include "engine/testing/TestDriver.h"
#include "game/GameView.h"
#include "save/LocalManager.h"
#include "services/OnlineServices.h"
#include "services/web/HttpWorker.h"

namespace startup_test {

inline const std::string kAssets = PETNEST_ASSETS_DIR;

// A fresh folder under /tmp, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/petnest-app-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The three bundles, packed from the game's own atlas manifests and board template, by file
// name: "role.ab", "atlas.ab", "prefab.ab".
inline std::map<std::string, std::vector<uint8_t>> TestBundles() {
  std::map<std::string, std::vector<uint8_t>> out;
  auto pack = [](std::map<std::string, std::vector<uint8_t>> entries) {
    BundleWriter writer;
    for (auto& [path, bytes] : entries) writer.Add(path, std::move(bytes));
    return writer.Finish();
  };
  auto manifest = [](const std::string& atlas) {
    return ReadBytes(kAssets + "/atlas/" + atlas + ".json");
  };
  out["role.ab"] = pack({{"atlas/role.json", manifest("role")}});
  std::map<std::string, std::vector<uint8_t>> atlases;
  for (const char* a : {"pet", "build", "roleui", "gk", "wo"})
    atlases["atlas/" + std::string(a) + ".json"] = manifest(a);
  out["atlas.ab"] = pack(std::move(atlases));
  out["prefab.ab"] =
      pack({{"prefab/Chongwuwo.json", ReadBytes(kAssets + "/prefab/Chongwuwo.json")}});
  return out;
}

// Writes the bundles into <dir>/Android/ as the packaged data folder holds them; `skip`
// leaves one out.
inline void WritePackagedBundles(const std::string& dir, const std::string& skip = "") {
  for (auto& [name, bytes] : TestBundles())
    if (name != skip) WriteBytes(dir + "/Android/" + name, bytes);
}

// Everything the default logger writes while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

// One run of the real game, headless, with its saves and packaged bundles in temporary
// folders and the clock in the test's hand. Each test starts from a fresh player state.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeTool::SetClock(&clock);
    ResetState();
    WritePackagedBundles(package.path());
  }

  void TearDown() override {
    driver.reset();  // before the app: it hands the app's acceleration source back
    game.reset();
    OnlineServices::Shutdown();
    ResetState();
    TimeTool::SetClock(nullptr);
  }

  void ResetState() {
    driver.reset();
    game.reset();
    MainThreadTaskQueue::Clear();
    EventBus::Instance().clear();
    GameManager::ResetForTests();
    GameView::initGame() = false;
    HostBridge::ResetHost();
    Random::Set(nullptr);
    LoginView::SetUrlOpener([this](const std::string& url) { openedUrls.push_back(url); });
  }

  // The settings file, then `overrides` (key → value), with the save folder in `saves`.
  void UseSettings(const std::map<std::string, std::string>& overrides = {}) {
    LaunchOptions none;
    std::string error;
    ASSERT_TRUE(LoadAppSettings(kAssets, none, &error)) << error;
    Settings::Instance().Set("data_dir", saves.path());
    for (auto& [key, value] : overrides) ASSERT_TRUE(Settings::Instance().Set(key, value)) << key;
    GameManager::applySettings(Settings::Instance());
    HostBridge::ResetHost();
    settingsChosen = true;
  }

  // Starts the game; false (with the reason in `startError`) when it did not start.
  bool Launch(int screenWidth = 750, int screenHeight = 1334,
              RendererKind renderer = RendererKind::Headless) {
    if (!settingsChosen) UseSettings();
    GameAppOptions options;
    options.renderer = renderer;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.fast = true;
    options.settleBackground = settleBackground;
    options.strictTemplates = true;
    options.assetsDir = assetsDir;
    options.packageDir = package.path();
    game = std::make_unique<GameApp>(options);
    startError.clear();
    if (!game->Start(&startError)) return false;
    driver = std::make_unique<TestDriver>(game->GetApp());
    return true;
  }

  // Ends the run as the player would (everything due written), keeping the save folder.
  void Quit() {
    driver.reset();
    game.reset();
    OnlineServices::Shutdown();
    MainThreadTaskQueue::Clear();
    EventBus::Instance().clear();
    GameManager::ResetForTests();
    GameView::initGame() = false;
    GameManager::applySettings(Settings::Instance());
  }

  // Steps frames until the main view is there and has had its first frame (at most
  // `seconds` of game time), letting HTTP answers arrive in between.
  bool StepUntilMainView(double seconds = 10) {
    const bool made = driver->StepUntil(
        [this] {
          HttpWorker::Instance().WaitIdle();
          return game->GameViewNode() != nullptr;
        },
        seconds);
    if (made) driver->StepFrames(1);
    return made;
  }

  GameManager& gm() { return GameManager::Instance(); }
  LoginView* login() { return game->Login(); }

  ManualClock clock{1'750'000'000.0};
  TempDir saves;
  TempDir package;
  std::string assetsDir = kAssets;
  bool settingsChosen = false;
  // False for a test that watches a download on its way (GameAppOptions::settleBackground).
  bool settleBackground = true;
  std::unique_ptr<GameApp> game;
  std::unique_ptr<TestDriver> driver;
  std::string startError;
  std::vector<std::string> openedUrls;
};

}  // namespace startup_test
