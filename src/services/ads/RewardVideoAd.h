#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// The calls the game makes of a rewarded-video advertising SDK with mediation. A provider (the
// desktop one here, a real SDK on a phone) may call every listener back on a thread of its own.

// What a load asks for.
struct AdSlot {
  enum class Orientation { Vertical, Horizontal };
  struct Mediation {
    std::string rewardName = "jiangli";
    int rewardAmount = 1;
    // The mediation layer's own entries (server-side reward extra, custom data).
    std::map<std::string, std::string> extra;
    std::string scenarioId = "reward-m-scenarioId";
    bool bidNotify = true;
    bool muted = false;
    bool useSurfaceView = false;
  };

  std::string codeId;
  bool supportDeepLink = true;
  int imageWidth = 1080;
  int imageHeight = 1920;
  std::string userId = "place_pet";
  std::string mediaExtra = "media_extra";
  Orientation orientation = Orientation::Vertical;
  std::string rewardName = "jiangli";
  int rewardAmount = 777;
  Mediation mediation;
};

// What happens while a video is on screen.
class RewardAdInteractionListener {
 public:
  virtual ~RewardAdInteractionListener() = default;
  virtual void OnAdShow() = 0;
  virtual void OnAdVideoBarClick() = 0;
  virtual void OnAdClose() = 0;
  virtual void OnVideoComplete() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnRewardArrived(bool isRewardValid, int rewardType,
                               const std::map<std::string, std::string>& extraInfo) = 0;
  virtual void OnSkippedVideo() = 0;
};

// A loaded video.
class RewardVideoAd {
 public:
  virtual ~RewardVideoAd() = default;
  virtual void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) = 0;
  virtual void Show() = 0;
  virtual void Dispose() = 0;
  // Bidding reports of the mediation layer.
  virtual void SetPrice(double price) = 0;
  virtual void Win(double price) = 0;
  virtual void Loss(double price, const std::string& reason, const std::string& winner) = 0;
};

class RewardVideoAdLoadListener {
 public:
  virtual ~RewardVideoAdLoadListener() = default;
  virtual void OnError(int code, const std::string& message) = 0;
  virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
  virtual void OnRewardVideoCached() = 0;
  virtual void OnRewardVideoCached(std::shared_ptr<RewardVideoAd> ad) = 0;
};

class AdProvider {
 public:
  using StartCallback = std::function<void(bool success, const std::string& message)>;
  virtual ~AdProvider() = default;
  virtual void Start(const std::string& appId, bool useMediation, StartCallback done) = 0;
  virtual void LoadRewardVideoAd(const AdSlot& slot,
                                 std::shared_ptr<RewardVideoAdLoadListener> listener) = 0;
  // Blocks until the provider has made every callback it owes so far (none by default).
  virtual void WaitIdle() {}
};
