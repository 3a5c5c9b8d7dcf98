#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/RewardVideoAd.h"
#include "services/ads/VideoPresenter.h"

class AdWorker;

// The rewarded-video SDK of the desktop build. A load always finds a video (unless told to
// fail); a shown video goes to the presenter, and its outcome comes back as SDK callbacks.
// Like a phone SDK, every listener is called on the provider's own thread.
class DesktopAdProvider final : public AdProvider {
 public:
  DesktopAdProvider();
  ~DesktopAdProvider() override;
  DesktopAdProvider(const DesktopAdProvider&) = delete;
  DesktopAdProvider& operator=(const DesktopAdProvider&) = delete;

  void Start(const std::string& appId, bool useMediation, StartCallback done) override;
  void LoadRewardVideoAd(const AdSlot& slot,
                         std::shared_ptr<RewardVideoAdLoadListener> listener) override;

  // Where videos are shown; without one (headless) a video counts as watched at once.
  void SetPresenter(std::shared_ptr<VideoPresenter> presenter);
  // The next `count` loads fail with this code and message.
  void FailNextLoads(int count, int code, std::string message);

  // Blocks until the provider's thread has made every callback it was asked for.
  void WaitIdle() override;
  std::thread::id ThreadId() const;

  // What the game asked of the provider so far.
  int LoadCount() const;
  AdSlot LastSlot() const;
  std::vector<std::string> BidReports() const;

  using Worker = AdWorker;
  class Video;
  struct BidLog;

 private:
  std::shared_ptr<Worker> worker_;
  mutable std::mutex mutex_;
  std::shared_ptr<VideoPresenter> presenter_;
  int failLoads_ = 0;
  int failCode_ = 0;
  std::string failMessage_;
  int loads_ = 0;
  AdSlot lastSlot_;
  std::shared_ptr<BidLog> bids_;
};
