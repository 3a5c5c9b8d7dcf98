/*
 * Plays the part of a rewarded-video SDK without a real one: loads succeed unless told to fail,
 * and videos are shown through a VideoPresenter. Answers to listeners are posted to one worker, so
 * they arrive in the order posted and not inside the call that caused them. A video holds the
 * worker weakly but shares the presenter and bid log, so it can outlive the provider; once the
 * worker is gone its callbacks are dropped. Separate mutexes guard the provider's settings, a
 * video's state and the bid log.
 */
#include "services/ads/DesktopAdProvider.h"

#include <atomic>
#include <functional>

#include "services/ads/AdWorker.h"

// Bidding reports, shared by the provider and its videos (a video may outlive the provider).
struct DesktopAdProvider::BidLog {
  std::mutex mutex;
  std::vector<std::string> reports;
};

// One loaded desktop video.
class DesktopAdProvider::Video final : public RewardVideoAd,
                                       public std::enable_shared_from_this<Video> {
 public:
  Video(std::weak_ptr<Worker> worker, std::shared_ptr<VideoPresenter> presenter,
        std::shared_ptr<BidLog> bids)
      : worker_(std::move(worker)), presenter_(std::move(presenter)), bids_(std::move(bids)) {}

  void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) override {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }

  void Show() override {
    bool again = false;
    {
      std::lock_guard lock(mutex_);
      // A second Show, or one after Dispose, reports only OnVideoError, without OnAdClose.
      again = shown_ || disposed_;
      shown_ = true;
    }
    if (again) {
      Callback([](RewardAdInteractionListener& l) { l.OnVideoError(); });
      return;
    }
    // Posted before the presenter starts, so OnAdShow reaches the listener ahead of the outcome
    // even when the presenter finishes at once.
    Callback([](RewardAdInteractionListener& l) { l.OnAdShow(); });
    auto self = shared_from_this();
    // Only the first outcome counts, from whichever thread: Watched followed by ClosedEarly still
    // gives one reward and one close. The callback holds self, which keeps the video alive until
    // the presenter lets go of it.
    auto once = std::make_shared<std::atomic<bool>>(false);
    auto finished = [self, once](VideoOutcome outcome) {
      if (once->exchange(true)) return;
      self->Finish(outcome);
    };
    if (presenter_) {
      presenter_->Present(VideoPresenter::kVideoSeconds, finished);
    } else {
      finished(VideoOutcome::Watched);
    }
  }

  void Dispose() override {
    std::lock_guard lock(mutex_);
    // This only bars a later Show; a video already showing still reports its outcome.
    disposed_ = true;
  }

  void SetPrice(double price) override { Bid("price " + std::to_string(price)); }
  void Win(double price) override { Bid("win " + std::to_string(price)); }
  void Loss(double price, const std::string& reason, const std::string& winner) override {
    Bid("loss " + std::to_string(price) + " " + reason + " " + winner);
  }

 private:
  void Finish(VideoOutcome outcome) {
    // The calls for one outcome form a single job, so no other callback comes between reward and
    // close.
    Callback([outcome](RewardAdInteractionListener& l) {
      switch (outcome) {
        case VideoOutcome::Watched:
          l.OnVideoComplete();
          l.OnRewardArrived(true, 0, {});
          break;
        case VideoOutcome::ClosedEarly:
          l.OnSkippedVideo();
          break;
        case VideoOutcome::Failed:
          l.OnVideoError();
          break;
      }
      l.OnAdClose();
    });
  }

  // Calls the listener on the provider's thread.
  void Callback(std::function<void(RewardAdInteractionListener&)> call) {
    // The listener is copied when the call is posted, so replacing it later does not redirect
    // calls already queued; without a listener the call is dropped.
    std::shared_ptr<RewardAdInteractionListener> listener;
    {
      std::lock_guard lock(mutex_);
      listener = listener_;
    }
    auto worker = worker_.lock();
    if (!worker || !listener) return;
    worker->Post([listener, call = std::move(call)] { call(*listener); });
  }

  void Bid(std::string report) {
    std::lock_guard lock(bids_->mutex);
    bids_->reports.push_back(std::move(report));
  }

  std::weak_ptr<Worker> worker_;
  std::shared_ptr<VideoPresenter> presenter_;
  std::shared_ptr<BidLog> bids_;
  std::mutex mutex_;
  std::shared_ptr<RewardAdInteractionListener> listener_;
  bool shown_ = false;
  bool disposed_ = false;
};

DesktopAdProvider::DesktopAdProvider()
    : worker_(std::make_shared<Worker>()),
      presenter_(std::make_shared<InstantVideoPresenter>()),
      bids_(std::make_shared<BidLog>()) {}

DesktopAdProvider::~DesktopAdProvider() = default;

void DesktopAdProvider::Start(const std::string& appId, bool useMediation, StartCallback done) {
  worker_->Post([appId, useMediation, done = std::move(done)] {
    if (done) {
      done(true, "desktop rewarded video, app " + appId +
                     (useMediation ? ", mediation on" : ", mediation off"));
    }
  });
}

void DesktopAdProvider::LoadRewardVideoAd(const AdSlot& slot,
                                          std::shared_ptr<RewardVideoAdLoadListener> listener) {
  bool fail = false;
  int code = 0;
  std::string message;
  std::shared_ptr<VideoPresenter> presenter;
  {
    std::lock_guard lock(mutex_);
    // A load is counted and can use up a planned failure even with no listener: after
    // FailNextLoads(2, ...) two loads fail and the third succeeds. The presenter is also fixed
    // here, so SetPresenter affects later loads only.
    ++loads_;
    lastSlot_ = slot;
    if (failLoads_ > 0) {
      --failLoads_;
      fail = true;
      code = failCode_;
      message = failMessage_;
    }
    presenter = presenter_;
  }
  if (!listener) return;
  if (fail) {
    worker_->Post([listener, code, message] { listener->OnError(code, message); });
    return;
  }
  auto video = std::make_shared<Video>(worker_, presenter, bids_);
  worker_->Post([listener, video] {
    listener->OnRewardVideoAdLoad(video);
    listener->OnRewardVideoCached();
    listener->OnRewardVideoCached(video);
  });
}

void DesktopAdProvider::SetPresenter(std::shared_ptr<VideoPresenter> presenter) {
  std::lock_guard lock(mutex_);
  presenter_ = presenter ? std::move(presenter) : std::make_shared<InstantVideoPresenter>();
}

void DesktopAdProvider::FailNextLoads(int count, int code, std::string message) {
  std::lock_guard lock(mutex_);
  // Replaces what is left of an earlier count rather than adding to it.
  failLoads_ = count;
  failCode_ = code;
  failMessage_ = std::move(message);
}

void DesktopAdProvider::WaitIdle() { worker_->WaitIdle(); }

std::thread::id DesktopAdProvider::ThreadId() const { return worker_->Id(); }

int DesktopAdProvider::LoadCount() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

AdSlot DesktopAdProvider::LastSlot() const {
  std::lock_guard lock(mutex_);
  return lastSlot_;
}

std::vector<std::string> DesktopAdProvider::BidReports() const {
  std::lock_guard lock(bids_->mutex);
  return bids_->reports;
}
