#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Behaviour.h"

class ConfigManager;
class GameManager;
class LocalManager;

// The root behaviour of the first scene. When it is created it fixes the camera and the view
// scale, loads the configuration tables, starts the game store, reads the save, writes the
// heartbeat, asks for a player id and starts the advertising SDK. Afterwards it drains the
// main-thread task queue and flushes the save once a frame, and handles pause, resume and
// the host's "show" callback.
class MainView : public Behaviour {
 public:
  static constexpr int kFrameRate = 30;

  // The one MainView of the running game (null before it is created).
  static MainView* instance;

  GameManager* gameManager = nullptr;
  LocalManager* localManager = nullptr;  // null when the game runs on another save store
  ConfigManager* configManager = nullptr;
  Node* gameView = nullptr;

  ~MainView() override;

  // The start-up ran to its end (false: a table could not be loaded).
  bool Started() const { return started_; }
  // The table error's one line when start-up stopped.
  const std::string& StartError() const { return startError_; }
  // Told when a table error stops start-up (the program prints the line and exits).
  static void SetStartFailedHandler(std::function<void(const std::string&)> handler);

  // The advertising SDK's start result.
  void SdkInitCallback(bool success, const std::string& message);
  // The mini-game host's "show" callback with its launch options.
  void OnAppShow(const nlohmann::json& param);
  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool pause);
  // Save read and parsed, heartbeat, player id request.
  void initReadAndWrite();
  void initHeart();

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  // Nothing queued from other threads, no save write due, no host listening to the
  // accelerometer.
  bool UpdateIdle() const override;

 private:
  void FitCamera();
  void CatchUp();

  bool started_ = false;
  std::string startError_;
};
