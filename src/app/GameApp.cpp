#include "app/GameApp.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "app/AppComponents.h"
#include "app/AssetBundleMgr.h"
#include "app/GameWindow.h"
#include "app/HostBridge.h"
#include "app/LoginView.h"
#include "app/MainView.h"
#include "app/QuitSignals.h"
#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "core/tools/LogSink.h"
#include "engine/app/App.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/TextEngine.h"
#include "game/GameRegistry.h"
#include "game/GameView.h"
#include "game/board/Chongwuwo.h"
#include "game/board/ProductionSave.h"
#include "minigames/MiniGameEntry.h"
#include "minigames/puzzles/frame/PuzzleEntry.h"
#include "save/LocalManager.h"
#include "services/OnlineServices.h"
#include "services/ads/ADTool.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/host/DataFolder.h"
#include "ui/ads/RewardVideoOverlay.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
// The core's plain log lines go to the game log.
class GameLogSink final : public LogSink {
 public:
  void Write(const std::string& line) override { spdlog::info("{}", line); }
};

bool IsMiniGameHost(const std::string& platform) {
  return platform == GameTool::WXMini || platform == GameTool::Douyin;
}

// The save store for the platform in force; on "Douyin" it keeps its files through the
// mini-game host's file access.
std::unique_ptr<LocalManager> MakeSaveStore() {
  auto store = std::make_unique<LocalManager>();
  store->setLogSink([](const std::string& message) { spdlog::warn("save: {}", message); });
  if (GameManager::platformType == GameTool::Douyin) {
    store->setHostFileSystem(HostBridge::MakeFileSystem());
  }
  return store;
}
}  // namespace

GameApp::GameApp(GameAppOptions options)
    : options_(std::move(options)), context_(std::make_unique<GameContext>()) {}

GameApp::~GameApp() {
  Flush();
  RememberWindow();
  if (AssetBundleMgr::instance == bundles_.get()) bundles_.reset();
  app_.reset();  // the scene goes first: its views still use sprites and text
  if (SpriteLibrary::Instance() == sprites_.get()) SpriteLibrary::SetInstance(nullptr);
  if (TextEngine::Instance() == text_.get()) TextEngine::SetInstance(nullptr);
  if (log_) LogSink::Set(nullptr);
}

bool GameApp::Start(std::string* error) {
  RendererOptions ro;
  ro.kind = options_.renderer;
  switch (options_.renderer) {
    case RendererKind::Window: {
      std::string problem;
      playerSettings_ = PlayerSettings::Load(DataFolder::Path(), &problem);
      if (!problem.empty()) spdlog::warn("{}", problem);
      ro.width = options_.windowWidth;
      ro.height = options_.windowHeight;
      GameWindow::ChooseSize(playerSettings_, options_.windowSizeAsked, &ro.width, &ro.height);
      break;
    }
    case RendererKind::Offscreen:
      ro.width = options_.screenWidth;
      ro.height = options_.screenHeight;
      break;
    case RendererKind::Headless:
      // The headless target is the screen itself, in pixels.
      ro.width = options_.screenWidth;
      ro.height = options_.screenHeight;
      ro.designWidth = 0;
      ro.designHeight = 0;
      break;
  }
  std::string why;
  std::unique_ptr<Renderer> renderer = CreateRenderer(ro, &why);
  if (!renderer) {
    if (error) *error = why.empty() ? "cannot open the drawing backend" : why;
    return false;
  }

  AppConfig config;
  config.framesPerSecond = MainView::kFrameRate;
  config.fast = options_.fast;
  app_ = std::make_unique<App>(config, std::move(renderer));
  app_->SetClock(&clock_);
  // A window reads the player's input from SDL; headless runs get theirs posted.
  if (options_.renderer == RendererKind::Window) {
    Renderer& r = *app_->GetRenderer();
    app_->SetInputSource(std::make_unique<SdlInputSource>(r.TargetWidth(), r.TargetHeight()));
  }
  app_->AddFrameHook([this] {
    if (QuitSignals::Requested()) app_->Quit();
  });
  // Fast runs (scripts, tests) do not wait for the wall clock between frames, so what the ad
  // provider's thread and the pending downloads and server requests owe is waited for here:
  // an answer lands on the frame after its request, on an idle and on a loaded machine alike.
  if (options_.fast && options_.settleBackground)
    app_->AddFrameHook([] { OnlineServices::Settle(); });

  log_ = std::make_unique<GameLogSink>();
  LogSink::Set(log_.get());
  text_ = std::make_unique<TextEngine>(*app_->GetRenderer());
  TextEngine::SetInstance(text_.get());
  sprites_ = std::make_unique<SpriteLibrary>(*app_->GetRenderer(), text_.get());
  sprites_->SetCacheFolder(options_.artCacheFolder);
  text_->KeepPicturesIn(options_.artCacheFolder);
  SpriteLibrary::SetInstance(sprites_.get());
  resources_ = std::make_unique<ResourceStore>(options_.assetsDir);
  if (SDL_Window* window = Window())
    GameWindow::Dress(window, playerSettings_, GameWindow::PaintIcon(*resources_, text_.get()));
  TemplateLibrary& templates = app_->Templates();
  templates.SetResourceStore(resources_.get());
  templates.SetStrict(options_.strictTemplates);
  templates.ClearCache();
  bundles_ = std::make_unique<AssetBundleMgr>(*resources_, sprites_.get(), &templates);
  StartPhysicsAndAudio();
  RegisterAllComponents();
  // The main view takes the board and the character from the loaded bundles.
  GameView::SetGameObjSource([](const std::string& name) -> std::unique_ptr<Node> {
    return AssetBundleMgr::instance ? AssetBundleMgr::instance->GetGameObj(name) : nullptr;
  });
  // In a window the player watches the simulated video; headless runs count it as watched.
  if (options_.renderer == RendererKind::Window)
    ADTool::SetProvider(std::make_shared<DesktopAdProvider>());

  GameManager& gm = GameManager::Instance();
  gm.configManager->setAssetsDir(options_.assetsDir);
  gm.localManager = MakeSaveStore();
  LoginView::SetPackageDir(options_.packageDir);
  HostBridge::ApplyLaunchSetting();

  // The loading screen's own pictures, before it is shown.
  for (const char* atlas : {"img", "ui"}) {
    if (!bundles_->LoadAtlas("img/textures", atlas, &why)) {
      if (error) *error = why;
      return false;
    }
  }

  app_->SetKeyHandler([this](const InputEvent& e) {
    if (e.type == InputEvent::Type::Background) OnWindowEvent(true);
    if (e.type == InputEvent::Type::Foreground) OnWindowEvent(false);
    if (e.type == InputEvent::Type::TextInput) BaseDialog::OnText(e.text);
    if (e.type != InputEvent::Type::KeyDown) return;
    if (BaseDialog::OnKey(e.key)) return;
    Chongwuwo::OnKey(e.key);
  });

  BuildScene();
  MainView* main = Main();
  if (!main || !main->Started()) {
    if (error) *error = main ? main->StartError() : "start-up did not run";
    return false;
  }
  // A mini-game host reports the launch through its show callback.
  if (IsMiniGameHost(GameManager::platformType)) HostBridge::EmitShow();
  return true;
}

// The world's physics at a fixed step (levels change the gravity for as long as they run,
// GravityChange), and the two audio channels: SDL_mixer in a window, the recording null
// backend headless. Clicks sound when the player has sound on.
void GameApp::StartPhysicsAndAudio() {
  WorldDef world;
  world.fixedStep = kPhysicsStep;
  app_->EnablePhysics(world);
  app_->SetAudio(CreateAudio(*resources_, options_.renderer == RendererKind::Window));
  AudioBackend* audio = app_->Audio();
  app_->SetClickSoundHook([audio](const std::string& key) {
    if (GameManager::Instance().yinxiao != 0) audio->PlaySound(key);
  });
}

void GameApp::BuildScene() {
  Node* root = app_->Tree().Root();
  auto main = Node::MakeWorld("MainView");
  mainNode_ = root->AddChild(std::move(main));
  mainNode_->AddComponent<MainView>();  // creation runs the start-up steps
  if (!Main() || !Main()->Started()) return;

  auto canvas = Node::MakeInterface("Canvas");
  canvas_ = root->AddChild(std::move(canvas));
  canvas_->AddComponent<Canvas>();
  login_ = app_->Templates().Instantiate("prefab/scene/LoginView", canvas_);
  BuildDialogLayers(root);
  if (options_.renderer == RendererKind::Window) RewardVideoOverlay::InstallForDesktopAds(*root);
}

// Dialogs, top dialogs and prompts live on a canvas drawn above the game's own screens.
void GameApp::BuildDialogLayers(Node* root) {
  Node* top = root->CreateChild("DialogCanvas", Node::Kind::Interface);
  top->AddComponent<Canvas>()->sortingOrder = kDialogCanvasOrder;
  auto layer = [top](const char* name) {
    Node* node = top->CreateChild(name, Node::Kind::Interface);
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    return node;
  };
  SceneTool::Get().dialogCtn = layer("dialogCtn")->Ref();
  SceneTool::Get().topdialogCtn = layer("topdialogCtn")->Ref();
  SceneTool::Get().promptPar = layer("topCanvas")->Ref();
  top->AddComponent<MiniGameEntry>();  // opens the mini-games on "open_smallgame"
  top->AddComponent<PuzzleEntry>();    // opens the puzzle dialog on "open_naodong"
}

void GameApp::OnWindowEvent(bool background) {
  if (MainView* main = Main()) main->OnApplicationPause(background);
  if (!background && IsMiniGameHost(GameManager::platformType)) HostBridge::EmitShow();
}

SDL_Window* GameApp::Window() const {
  auto* sdl = app_ ? dynamic_cast<SdlRenderer*>(app_->GetRenderer()) : nullptr;
  return sdl ? sdl->Window() : nullptr;
}

// The player's next run opens the window where this one left it.
void GameApp::RememberWindow() {
  SDL_Window* window = Window();
  if (!window) return;
  GameWindow::Remember(window, playerSettings_);
  std::string error;
  if (!playerSettings_.Save(DataFolder::Ensure(), &error))
    spdlog::warn("the window's place is not kept: {}", error);
}

MainView* GameApp::Main() const {
  return mainNode_ ? mainNode_->GetComponent<MainView>() : nullptr;
}

LoginView* GameApp::Login() const { return login_ ? login_->GetComponent<LoginView>() : nullptr; }

Node* GameApp::GameViewNode() const {
  MainView* main = Main();
  return main ? main->gameView : nullptr;
}

int GameApp::Run(std::optional<double> seconds) {
  int frames = -1;
  if (seconds) frames = static_cast<int>(std::ceil(*seconds * MainView::kFrameRate - 1e-9));
  return app_->Run(frames);
}

bool GameApp::Screenshot(const std::string& path) {
  Renderer* renderer = app_ ? app_->GetRenderer() : nullptr;
  return renderer && renderer->SaveScreenshot(path);
}

void GameApp::Flush() {
  ProductionSave::FlushNow();
  GameManager::Instance().localManager->flush();
}

bool GameApp::SaveAtExit(std::string* error) {
  MainView* main = Main();
  if (!main || !main->Started()) return true;  // nothing was read, so nothing is written
  // As on going to the background: time away counts from this moment.
  main->initHeart();
  SettleRewardLists();         // a reward still on screen is paid, not lost with the run
  ProductionSave::FlushNow();  // pending earnings of the last second go along
  const bool flushed = GameManager::Instance().localManager->flush();
  if (LocalManager* store = main->localManager; store && !store->lastWritesOk()) {
    if (error) *error = store->writeProblems();
    return false;
  }
  if (!flushed && error) *error = "the save could not be written";
  return flushed;
}
