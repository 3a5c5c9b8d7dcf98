#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/ads/RewardVideoAd.h"

// The one front to the rewarded-video SDK. It keeps one video loaded, shows it on request and
// announces the outcome on the event bus: "AD_jl" (reward earned; `valstr` the placement,
// `valint` its number) and "AD_close" (`valstr` "close"). The SDK may call back on its own
// thread; every callback is handled on the main thread, through the main-thread task queue.
class ADTool {
 public:
  static constexpr const char* kLoadingPrompt = "广告正在加载中";
  static constexpr const char* kShowingPrompt = "正在拉起广告中";

  static bool rewardVideoAdLoadSuccess;  // a video is loaded and ready to show
  static bool isShowAD;                  // a video is on screen
  static int64_t adTime;                 // when the video started; after closing, its seconds
  static std::shared_ptr<RewardVideoAd> tbAd;
  static std::string name;  // placement of the next video
  static int num;           // amount or item id that goes with it

  // The SDK behind the front (the desktop provider by default).
  static void SetProvider(std::shared_ptr<AdProvider> provider);
  static AdProvider& Provider();
  // Waits for the provider's callbacks owed so far (fast runs: a video's outcome then reaches
  // the game on the same frame, run after run).
  static void SettleProvider();

  // Starts the SDK with the app id from the settings and mediation on; the result comes to
  // SdkInitCallback on the main thread.
  static void StartSdk();
  // Logs the start result; on success loads the first video.
  static void SdkInitCallback(bool success, const std::string& message);

  // Disposes the held video and asks for a new one.
  static void LoadRewardAd();
  // True when a video is loaded; otherwise starts a load and returns false.
  static bool isReady();
  static void resetReward(const std::string& placement, int amount);
  // Shows the held video ("WXMini" and "Douyin" show nothing); the video then counts as on
  // screen and no longer loaded.
  static void ShowRewardAd();

  enum class Request { Granted, Showing, Loading };
  // What every feature does to earn a reward by video: with ads skipped (GameTool::isTiaoGK)
  // "AD_jl" is posted at once; with a video ready it is shown; otherwise the player is told
  // "广告正在加载中" and a load has started.
  static Request RequestRewardAd(const std::string& placement, int amount);

  // The request every load makes, with the placement id from the settings.
  static AdSlot BuildSlot();

  // Back to the starting state with no provider callbacks pending (tests).
  static void Reset();

  // The SDK's listeners; their callbacks may come on any thread.
  class LoadListener;
  class InteractionListener;
};
