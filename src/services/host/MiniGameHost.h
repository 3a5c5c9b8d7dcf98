#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/host/HostAccelerometerSource.h"

// The mini-game host SDK ("WXMini", "Douyin") as the desktop build provides it: a file system in
// a folder, resource bundles fetched over HTTP, the side bar, the show callback with its launch
// options, and the accelerometer. Every callback comes on the main thread, on a later frame.
class MiniGameHost {
 public:
  struct SceneCallbacks {
    std::function<void(bool isExist)> success;
    std::function<void()> complete;
    std::function<void(int code, const std::string& message)> error;
  };
  struct NavigateCallbacks {
    std::function<void()> success;
    std::function<void()> complete;
    std::function<void(int code, const std::string& message)> error;
  };
  using ShowCallback = std::function<void(const nlohmann::json& launchOptions)>;
  using BundleCallback = std::function<void(const std::string& bytes)>;

  static MiniGameHost& Instance();

  // --- File system: names inside the host folder (the data folder unless set) ---
  void SetFolder(const std::string& folder);
  std::string Folder() const;
  bool existsSync(const std::string& path) const;
  // The whole text; none when missing, unreadable or the encoding is not "utf8".
  std::optional<std::string> readFileSync(const std::string& path,
                                          const std::string& encoding = "utf8") const;
  // Replaces the file with `text` (atomically); false when it could not be written.
  bool writeFileSync(const std::string& path, const std::string& text,
                     const std::string& encoding = "utf8");

  // --- Resource bundles: the fetched bytes go to `onLoaded`; a failure makes no callback ---
  void LoadBundle(const std::string& url, BundleCallback onLoaded);

  // --- Side bar ---
  // Whether this host offers a side bar (the desktop host does unless told otherwise).
  void SetSideBarOffered(bool offered);
  void checkScene(const std::string& scene, SceneCallbacks callbacks);
  // {"scene": "sidebar"}: opens the side bar. The desktop host then brings the player back as
  // if from the side-bar card: the show callbacks run with those launch options.
  void navigateToScene(const nlohmann::json& options, NavigateCallbacks callbacks);

  // --- Show callback and launch options ---
  void onShow(ShowCallback callback);
  void SetLaunchOptions(nlohmann::json options);
  const nlohmann::json& LaunchOptions() const { return launchOptions_; }
  // The launch options a "launch_location" setting describes: "" none; "sidebar_card" (or any
  // location) from "homepage"; "from/location" for another source.
  static nlohmann::json LaunchOptionsFor(const std::string& launchLocation);
  // The host came to the front: every show callback gets the launch options.
  void EmitShow();

  // --- Accelerometer ---
  void SetAccelerationSource(std::shared_ptr<HostAccelerometerSource> source);
  // False when no acceleration source is connected.
  bool startAccelerometer(HostAccelerometerSource::Listener callback);
  void stopAccelerometer();

  // Back to the starting state (tests).
  void Reset();

 private:
  MiniGameHost();
  std::optional<std::string> Resolve(const std::string& path) const;

  std::string folder_;
  bool sideBarOffered_ = true;
  std::vector<ShowCallback> showCallbacks_;
  nlohmann::json launchOptions_ = nlohmann::json::object();
  std::shared_ptr<HostAccelerometerSource> acceleration_;
  bool accelerometerOn_ = false;
};
