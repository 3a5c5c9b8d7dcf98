/*
 * Keeps the rewarded-video state in static fields and turns provider callbacks into main-thread
 * changes and bus events. A successful SDK start loads a video, whose listener stores it in tbAd
 * and marks it ready; a request then records the placement and amount, shows the video and leaves
 * the reward event to the interaction listener. Closing posts its own event and queues the next
 * load. Listener work passes through OnMainThread, which ties it to the current generation so that
 * Reset can void what is still queued.
 */
#include "services/ads/ADTool.h"

#include <spdlog/spdlog.h>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "core/time/TimeTool.h"
#include "core/tools/GameTool.h"
#include "core/tools/PromptSink.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/bug/BugTool.h"

bool ADTool::rewardVideoAdLoadSuccess = false;
bool ADTool::isShowAD = false;
int64_t ADTool::adTime = 0;
std::shared_ptr<RewardVideoAd> ADTool::tbAd;
std::string ADTool::name;
int ADTool::num = 0;

namespace {

std::shared_ptr<AdProvider>& provider() {
  static std::shared_ptr<AdProvider> p;
  return p;
}

// Raised by Reset: callbacks of an earlier generation are dropped when they arrive.
int generation = 0;

// Runs `work` on the main thread, unless the front was reset in between.
void OnMainThread(std::function<void()> work) {
  // The generation is copied when the task is queued and compared when it runs: a task queued
  // under 0 does nothing once Reset has made it 1.
  MainThreadTaskQueue::EnqueueTask([born = generation, work = std::move(work)] {
    if (born == generation) work();
  });
}

void PostReward(const std::string& placement, int amount) {
  auto vo = std::make_shared<BaseEventVo>(placement);
  vo->valint = amount;
  EventBus::Instance().post(AppEvent::AD_jl, vo);
}

}  // namespace

class ADTool::LoadListener final : public RewardVideoAdLoadListener {
 public:
  void OnError(int code, const std::string& message) override {
    OnMainThread([code, message] {
      rewardVideoAdLoadSuccess = false;
      const std::string text = "OnError:" + std::to_string(code) + "," + message;
      spdlog::warn("{}", text);
      BugTool::uploadError(text);
    });
  }
  void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override {
    OnMainThread([ad] { tbAd = ad; });
  }
  void OnRewardVideoCached() override {
    OnMainThread([] {
      spdlog::info("加载成功");
      rewardVideoAdLoadSuccess = true;
      if (tbAd) {
        tbAd->SetPrice(1);
        tbAd->Win(1);
        tbAd->Loss(1, "102", "ylh");
      }
    });
  }
  // The overload without an argument already marks the video ready, so this one has nothing left
  // to do.
  void OnRewardVideoCached(std::shared_ptr<RewardVideoAd>) override {}
};

class ADTool::InteractionListener final : public RewardAdInteractionListener {
 public:
  void OnAdShow() override {
    OnMainThread([] {
      isShowAD = true;
      adTime = TimeTool::GetTimeStamp();
    });
  }
  void OnAdClose() override {
    OnMainThread([] {
      // Queued rather than called, so the load, which disposes tbAd, is a separate task from the
      // close handling and its event.
      OnMainThread([] { LoadRewardAd(); });
      isShowAD = false;
      // Turns the start stamp into a duration: shown at 1000 and closed at 1007 leaves 7.
      adTime = TimeTool::GetTimeStamp() - adTime;
      EventBus::Instance().post(AppEvent::AD_close, std::make_shared<BaseEventVo>("close"));
    });
  }
  void OnRewardArrived(bool isRewardValid, int,
                       const std::map<std::string, std::string>&) override {
    // An invalid reward posts nothing. Otherwise name and num are read when the task runs, so they
    // must still describe the video shown.
    if (!isRewardValid) return;
    OnMainThread([] { PostReward(name, num); });
  }
  void OnVideoError() override {
    OnMainThread([] { BugTool::uploadError("rewardVideoAd error"); });
  }
  void OnAdVideoBarClick() override {}
  void OnVideoComplete() override {}
  void OnSkippedVideo() override {}
};

namespace {
const std::shared_ptr<ADTool::LoadListener>& loadListener() {
  static const auto l = std::make_shared<ADTool::LoadListener>();
  return l;
}
const std::shared_ptr<ADTool::InteractionListener>& interactionListener() {
  static const auto l = std::make_shared<ADTool::InteractionListener>();
  return l;
}
}  // namespace

void ADTool::SetProvider(std::shared_ptr<AdProvider> p) { provider() = std::move(p); }

// Tests the pointer instead of calling Provider(), which would create a desktop provider just to
// wait for it.
void ADTool::SettleProvider() {
  if (provider()) provider()->WaitIdle();
}

AdProvider& ADTool::Provider() {
  if (!provider()) provider() = std::make_shared<DesktopAdProvider>();
  return *provider();
}

void ADTool::StartSdk() {
  const std::string appId = Settings::Instance().Get("ad_app_id");
  Provider().Start(appId, true, [](bool success, const std::string& message) {
    OnMainThread([success, message] { SdkInitCallback(success, message); });
  });
}

void ADTool::SdkInitCallback(bool success, const std::string& message) {
  spdlog::info("广告SDK启动: {} {}", success, message);
  if (success) LoadRewardAd();
}

AdSlot ADTool::BuildSlot() {
  AdSlot slot;
  slot.codeId = Settings::Instance().Get("ad_placement_id");
  slot.mediation.extra = {{"mediation_server_reward_extra", "media_extra"},
                          {"mediation_custom_data", "place_pet"}};
  return slot;
}

void ADTool::LoadRewardAd() {
  // The held video goes first, so tbAd stays null until a load delivers the next one.
  if (tbAd) {
    tbAd->Dispose();
    tbAd = nullptr;
  }
  const AdSlot slot = BuildSlot();
  spdlog::info("开始加载广告");
  Provider().LoadRewardVideoAd(slot, loadListener());
}

bool ADTool::isReady() {
  if (rewardVideoAdLoadSuccess) return true;
  LoadRewardAd();
  return false;
}

void ADTool::resetReward(const std::string& placement, int amount) {
  name = placement;
  num = amount;
}

void ADTool::ShowRewardAd() {
  const std::string& platform = GameManager::platformType;
  if (platform != GameTool::WXMini && platform != GameTool::Douyin && tbAd) {
    tbAd->SetInteractionListener(interactionListener());
    tbAd->Show();
  }
  rewardVideoAdLoadSuccess = false;
  isShowAD = true;
}

ADTool::Request ADTool::RequestRewardAd(const std::string& placement, int amount) {
  if (GameTool::isTiaoGK()) {
    PostReward(placement, amount);
    return Request::Granted;
  }
  if (isReady()) {
    // The reward details must be in place before the show, since the listener reads them when the
    // reward arrives.
    resetReward(placement, amount);
    ShowRewardAd();
    return Request::Showing;
  }
  PromptSink::Get().ShowText(kLoadingPrompt);
  isShowAD = false;
  return Request::Loading;
}

void ADTool::Reset() {
  // Voids tasks already queued; without it a late load callback could put a video back into the
  // cleared tbAd.
  ++generation;
  rewardVideoAdLoadSuccess = false;
  isShowAD = false;
  adTime = 0;
  tbAd = nullptr;
  name.clear();
  num = 0;
}
