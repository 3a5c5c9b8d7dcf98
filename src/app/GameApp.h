#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/GameFrameClock.h"
#include "app/PlayerSettings.h"
#include "engine/render/RendererFactory.h"

class App;
class AssetBundleMgr;
class GameContext;
class LoginView;
class MainView;
class Node;
class ResourceStore;
class SpriteLibrary;
class TextEngine;
class LogSink;
struct SDL_Window;

// How the game is put together for one run.
struct GameAppOptions {
  RendererKind renderer = RendererKind::Window;
  int windowWidth = 450;  // the window, letterboxed to the design size
  int windowHeight = 800;
  // The window opens at the size asked for rather than at the one the player left it at.
  bool windowSizeAsked = false;
  // The screen of the headless backend (tests play on phone screens such as 1080 × 2340).
  int screenWidth = 750;
  int screenHeight = 1334;
  bool fast = false;  // frames back to back, no pacing
  // With `fast`: each frame first waits for what the ad provider and pending HTTP requests owe,
  // so a run's outcome does not depend on the machine's load. Off only in tests that watch a
  // download still on its way.
  bool settleBackground = true;
  bool strictTemplates = false;  // template problems throw (tests)
  std::string assetsDir;         // the assets folder
  std::string packageDir;        // the packaged data folder with the bundles
  // Where painted atlas pages are kept between runs (AtlasCache); empty: painted every start.
  std::string artCacheFolder;
};

// The game for one run: the game context (state, rules, save store, bus, windows), drawing
// backend, text, sprites, templates, physics, audio, the resource registry, and the first
// scene (the root behaviour MainView and the loading screen).
class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Builds everything and creates the first scene. False with one line in `error` when the
  // game cannot start (no display, a configuration table error).
  bool Start(std::string* error);

  App& GetApp() { return *app_; }
  GameContext& Context() { return *context_; }
  MainView* Main() const;
  LoginView* Login() const;
  // The main view once the loading screen has made it, else null.
  Node* GameViewNode() const;
  AssetBundleMgr& Bundles() { return *bundles_; }
  // The desktop window, or null when the run has none.
  SDL_Window* Window() const;

  // Runs the paced loop (no pacing with `fast`) for `seconds` of game time, or until the
  // window is closed or a quit signal arrives (QuitSignals). Returns the frames run.
  int Run(std::optional<double> seconds);
  // Writes the last drawn frame as a PNG.
  bool Screenshot(const std::string& path);
  // Writes what is still due to the save.
  void Flush();
  // The end of a run: the heartbeat and what is still due written. False (with the reason in
  // `error`) when either save file could not be written.
  bool SaveAtExit(std::string* error);

 private:
  void StartPhysicsAndAudio();
  static constexpr float kPhysicsStep = 1.f / 60.f;
  void BuildScene();
  void BuildDialogLayers(Node* root);
  static constexpr int kDialogCanvasOrder = 100;
  void OnWindowEvent(bool background);
  void RememberWindow();

  GameAppOptions options_;
  // Made first and dropped last: every view of the scene reaches it while it lives.
  std::unique_ptr<GameContext> context_;
  std::unique_ptr<App> app_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<AssetBundleMgr> bundles_;
  std::unique_ptr<LogSink> log_;
  GameFrameClock clock_;
  PlayerSettings playerSettings_;  // a window's run: the window's place, kept at exit
  Node* canvas_ = nullptr;
  Node* login_ = nullptr;
  Node* mainNode_ = nullptr;
};
