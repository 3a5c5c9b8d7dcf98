#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BundlePlan.h"
#include "ui/frame/BaseScene.h"

class Bundle;
class ProgressBar;
class Text;

// The loading screen, a scene of the frame: a progress bar that creeps while the resource
// bundles load one after the other, then the main view made from its template, shown in its
// place while this screen hides itself (BaseScene::hide). When a bundle is missing or cannot
// be read it says so ("资源加载失败") and offers a retry of that bundle.
class LoginView : public BaseScene {
 public:
  static constexpr const char* kLoadFailedText = "资源加载失败";
  // The screen stays up at least this long (game time), so the player sees it fill even
  // when the bundles come from the local package in a few frames.
  static constexpr float kMinShowSeconds = 1.0f;

  Node* bg = nullptr;           // background, placed at the bottom of the screen
  Node* img_wx = nullptr;       // start picture of the "WXMini" host
  Text* txt = nullptr;          // the loading line under the bar
  Node* alertDialog = nullptr;  // the load-failure alert with its retry button
  Text* txt_alert = nullptr;
  ProgressBar* bar_res = nullptr;

  bool isStartLoad = false;
  float timecount = 0;
  int jd = 0;

  // The packaged data folder the bundles come from (all platforms but "Douyin").
  static void SetPackageDir(std::string dir);
  static const std::string& PackageDir();
  // How the privacy page is opened (the system browser unless set; tests record it).
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  void LoadRes();
  // Opens the privacy policy page (an http or https address from the settings).
  void onOpenXieyi();
  // The retry button of the load-failure alert: asks again for the bundle that failed.
  void OnRetry();

  // Where loading stands (tests and the benchmark).
  bool Failed() const { return failed_; }
  // Every bundle is in; the main view follows once the screen has been up long enough.
  bool Loaded() const { return loaded_; }
  int BundlesLoaded() const { return nextStep_; }
  const std::string& FailReason() const { return failReason_; }

 protected:
  void Start() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  // The main view is made (the loading screen stays hidden), or a failure waits for the
  // player's retry: the bar has nothing to count.
  bool UpdateIdle() const override { return gameShown_ || failed_; }

 private:
  void RequestStep(size_t step);
  void OnBundle(size_t step, std::shared_ptr<Bundle> bundle);
  void Fail(const std::string& reason);
  void CreateGameView();
  void ShowProgress(int value);
  void ShowPercent();

  std::vector<BundleStep> steps_;
  size_t nextStep_ = 0;
  bool failed_ = false;
  bool loaded_ = false;
  bool gameShown_ = false;
  float shownSeconds_ = 0;
  bool waiting_ = false;
  std::string failReason_;
  int shownPercent_ = -1;
};
