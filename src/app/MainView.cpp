#include "app/MainView.h"

#include <spdlog/spdlog.h>

#include "app/HostBridge.h"
#include "core/config/ConfigManager.h"
#include "core/state/GameManager.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "core/time/TimeTool.h"
#include "core/tools/GameTool.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneTree.h"
#include "game/GameView.h"
#include "game/board/ProductionSave.h"
#include "game/settings/ConsentGate.h"
#include "save/LocalManager.h"
#include "services/ads/ADTool.h"
#include "services/host/TaptapTool.h"
#include "services/web/PhpWeb.h"

MainView* MainView::instance = nullptr;

namespace {
std::function<void(const std::string&)>& StartFailed() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

// A text member of the launch options; empty when missing or not a text.
std::string Member(const nlohmann::json& options, const char* key) {
  if (!options.is_object()) return {};
  auto it = options.find(key);
  return it != options.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool HasStoreAndAds(const std::string& platform) {
  return platform == GameTool::Taptap || platform == GameTool::PC;
}
}  // namespace

void MainView::SetStartFailedHandler(std::function<void(const std::string&)> handler) {
  StartFailed() = std::move(handler);
}

MainView::~MainView() {
  if (instance == this) instance = nullptr;
}

void MainView::FitCamera() {
  Camera& camera = Tree()->GetCamera();
  const int w = camera.ScreenWidth();
  const int h = camera.ScreenHeight();
  GameTool::setScreenSize(w, h);
  // The design half-height scaled by how much taller than the design the screen is.
  camera.SetOrthographicSize(Camera::kDesignHalfHeight /
                             (Camera::kDesignHeight / Camera::kDesignWidth) *
                             (static_cast<float>(h) / static_cast<float>(w)));
}

void MainView::Awake() {
  instance = this;
  // Nothing goes to the server before the player agrees (the consent dialog follows the main
  // view); a player who agreed in an earlier run is asked for an id at start-up as before.
  ConsentGate::Install();
  gameManager = &GameManager::Instance();
  localManager = dynamic_cast<LocalManager*>(gameManager->localManager.get());
  configManager = gameManager->configManager.get();

  // The frame rate (kFrameRate, no vertical sync) is the app loop's; the camera is ours.
  if (Tree()) FitCamera();

  std::string error;
  if (!configManager->initData(&error)) {
    startError_ = error.empty() ? "configuration tables could not be loaded" : error;
    spdlog::error("{}", startError_);
    if (StartFailed()) StartFailed()(startError_);
    return;
  }

  // Every platform goes on from here: the mini-game hosts read their save and load their
  // bundles too, so the player reaches the main view with the saved state everywhere.
  const std::string& platform = GameManager::platformType;
  if (HasStoreAndAds(platform)) TaptapTool::initDB();
  initReadAndWrite();
  if (HasStoreAndAds(platform)) ADTool::StartSdk();

  HostBridge::ConnectAccelerometer();
  ComponentRef self = Ref();
  HostBridge::OnShow([self](const nlohmann::json& options) {
    if (auto* view = static_cast<MainView*>(self.Get())) view->OnAppShow(options);
  });
  started_ = true;
}

void MainView::initReadAndWrite() {
  if (localManager) {
    if (GameManager::isDebug) spdlog::info("save: {}", localManager->mainPath());
    localManager->loadAtStartup();  // the save in its fixed order, then the heartbeat
  } else {
    initHeart();
  }
  PhpWeb::CreateUser();  // only when a server is set and no player id is stored
}

void MainView::initHeart() {
  gameManager->stampHeart();
  gameManager->localManager->saveTimeData();
  gameManager->localManager->writeTimeData();
}

void MainView::SdkInitCallback(bool success, const std::string& message) {
  ADTool::SdkInitCallback(success, message);
}

void MainView::CatchUp() {
  gameManager->jstl();
  // The catch-up has counted the time up to now: restart the count here, so that the next
  // resume or show does not count the same seconds again.
  initHeart();
}

void MainView::OnApplicationPause(bool pause) {
  if (!started_) return;
  if (pause) {
    // Leaving: stamp the heartbeat, so time away counts from this moment.
    initHeart();
    ProductionSave::FlushNow();
    gameManager->localManager->flush();
    return;
  }
  if (GameView::initGame()) CatchUp();
}

void MainView::OnAppShow(const nlohmann::json& param) {
  if (Member(param, "launchFrom") == "homepage" && Member(param, "location") == "sidebar_card") {
    gameManager->isCBEnter = true;
  }
  if (started_ && GameView::initGame()) CatchUp();
}

bool MainView::UpdateIdle() const {
  return MainThreadTaskQueue::Size() == 0 && localManager && !localManager->hasPendingWrite() &&
         !HostBridge::AccelerometerListening();
}

void MainView::Update(float) {
  MainThreadTaskQueue::ExecuteTasks();
  HostBridge::PumpAccelerometer();
  gameManager->localManager->flush();
}
