/*
 * Drives the reward video flow of ADTool through a desktop provider and a video screen that the
 * test ends by hand. Answers from the provider are handed to the main thread through a task queue,
 * so a test calls Pump() before it looks at loaded flags or events. A recorder keeps the reward
 * and close events together with the thread that handled them. The ad tool, game state, task queue
 * and clock are process-wide, so the fixture resets them before and after each test.
 */
#include "services/ads/ADTool.h"

#include <gtest/gtest.h>

#include "ServicesTestHelpers.h"
#include "core/events/GameEvent.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "services/ads/DesktopAdProvider.h"
#include "services/bug/BugTool.h"

namespace {

// A video screen the test closes by hand.
class ScriptedPresenter final : public VideoPresenter {
 public:
  // Returns at once and keeps the callback, so the video counts as running until End() is called.
  // An empty finished means that no video was presented.
  void Present(int seconds, std::function<void(VideoOutcome)> done) override {
    shownSeconds = seconds;
    finished = std::move(done);
  }
  // Ends the video from another thread, as an on-screen button handler might.
  void End(VideoOutcome outcome) {
    // Taken out before it runs, so a video presented as a result can store its own callback in
    // finished.
    auto done = std::move(finished);
    // The join makes sure the outcome has been delivered when End() returns. A Pump() right after
    // it cannot run too early.
    std::thread([done, outcome] { done(outcome); }).join();
  }
  int shownSeconds = 0;
  std::function<void(VideoOutcome)> finished;
};

class ADToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    // Tasks left over from an earlier test would otherwise run in this test's first Pump().
    MainThreadTaskQueue::Clear();
    ADTool::Reset();
    provider = std::make_shared<DesktopAdProvider>();
    presenter = std::make_shared<ScriptedPresenter>();
    provider->SetPresenter(presenter);
    ADTool::SetProvider(provider);
    TimeTool::SetClock(&clock);
    BugTool::Start(folder.path(), "");
  }
  void TearDown() override {
    BugTool::Stop();
    // The clock is a member of this fixture, so the global pointer to it has to be dropped before
    // the fixture is destroyed.
    TimeTool::SetClock(nullptr);
    ADTool::SetProvider(nullptr);
    ADTool::Reset();
    MainThreadTaskQueue::Clear();
    GameManager::ResetForTests();
  }
  // Lets the provider's thread answer, then runs frames until nothing more is handed over.
  void Pump() {
    // A task may ask the provider for more, as a close does when it loads the next video. The loop
    // therefore waits and runs again until a round finds no task.
    do {
      provider->WaitIdle();
    } while (MainThreadTaskQueue::ExecuteTasks() > 0);
  }
  void LoadVideo() {
    ADTool::LoadRewardAd();
    Pump();
    // A failed ASSERT leaves only this helper. The calling test goes on.
    ASSERT_TRUE(ADTool::rewardVideoAdLoadSuccess);
  }

  ManualClock clock{1'760'000'000};
  TempFolder folder;
  std::shared_ptr<DesktopAdProvider> provider;
  std::shared_ptr<ScriptedPresenter> presenter;
  ThreadedEventRecorder events{AppEvent::AD_jl, AppEvent::AD_close};
};

TEST_F(ADToolTest, IsReadyWithNothingLoadedStartsExactlyOneLoad) {
  // isReady() is more than a query: with no video loaded it answers false and starts a load. Once
  // a video is there, asking again starts nothing.
  EXPECT_FALSE(ADTool::isReady());
  EXPECT_EQ(provider->LoadCount(), 1);
  Pump();
  EXPECT_TRUE(ADTool::isReady());
  EXPECT_EQ(provider->LoadCount(), 1);
  EXPECT_TRUE(ADTool::tbAd);
}

TEST_F(ADToolTest, EveryLoadAsksForTheConfiguredVideoAndReportsTheBidding) {
  Settings::Instance().Set("ad_placement_id", "961234567");
  LoadVideo();
  const AdSlot slot = provider->LastSlot();
  EXPECT_EQ(slot.codeId, "961234567");
  EXPECT_TRUE(slot.supportDeepLink);
  EXPECT_EQ(slot.imageWidth, 1080);
  EXPECT_EQ(slot.imageHeight, 1920);
  EXPECT_EQ(slot.userId, "place_pet");
  EXPECT_EQ(slot.mediaExtra, "media_extra");
  EXPECT_EQ(slot.orientation, AdSlot::Orientation::Vertical);
  EXPECT_EQ(slot.rewardName, "jiangli");
  EXPECT_EQ(slot.rewardAmount, 777);
  EXPECT_EQ(slot.mediation.rewardName, "jiangli");
  EXPECT_EQ(slot.mediation.rewardAmount, 1);
  EXPECT_EQ(slot.mediation.extra.size(), 2u);
  EXPECT_EQ(slot.mediation.scenarioId, "reward-m-scenarioId");
  EXPECT_TRUE(slot.mediation.bidNotify);
  EXPECT_FALSE(slot.mediation.muted);
  EXPECT_FALSE(slot.mediation.useSurfaceView);
  // One load produces three bidding reports, and their order is checked too.
  EXPECT_EQ(provider->BidReports(),
            (std::vector<std::string>{"price 1.000000", "win 1.000000", "loss 1.000000 102 ylh"}));
}

TEST_F(ADToolTest, AWatchedVideoRewardsOnTheMainThreadThenClosesAndReloads) {
  LoadVideo();
  EXPECT_EQ(ADTool::RequestRewardAd(ADType::tili, 1), ADTool::Request::Showing);
  EXPECT_TRUE(ADTool::isShowAD);
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
  EXPECT_EQ(presenter->shownSeconds, VideoPresenter::kVideoSeconds);
  Pump();
  // While the video runs, adTime holds the moment it was shown. After the close it holds the
  // seconds since then: 1'760'000'030 - 1'760'000'000 = 30.
  EXPECT_EQ(ADTool::adTime, clock.Now());

  clock.Advance(30);
  presenter->End(VideoOutcome::Watched);
  // Waits for the provider without running the queued tasks, which is why no event may have
  // arrived yet.
  provider->WaitIdle();
  EXPECT_TRUE(events.seen.empty()) << "the provider's callbacks wait for the main thread";
  Pump();

  // The reward has to come before the close event.
  ASSERT_EQ(events.types(), (std::vector<std::string>{"AD_jl", "AD_close"}));
  EXPECT_EQ(events.seen[0].valstr, "tili");
  EXPECT_EQ(events.seen[0].valint, 1);
  EXPECT_EQ(events.seen[1].valstr, "close");
  for (const auto& seen : events.seen) {
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_NE(seen.thread, provider->ThreadId());
  }
  EXPECT_FALSE(ADTool::isShowAD);
  EXPECT_EQ(ADTool::adTime, 30);
  EXPECT_EQ(provider->LoadCount(), 2) << "the next video is loaded after the close";
  EXPECT_TRUE(ADTool::rewardVideoAdLoadSuccess);
}

TEST_F(ADToolTest, TheSecondResetRewardWins) {
  LoadVideo();
  // Only one reward is held at a time. The second call replaces this one, and the video then
  // grants roleskin 3005 alone.
  ADTool::resetReward(ADType::tili, 1);
  ADTool::resetReward(ADType::roleskin, 3005);
  ADTool::ShowRewardAd();
  presenter->End(VideoOutcome::Watched);
  Pump();
  ASSERT_FALSE(events.seen.empty());
  EXPECT_EQ(events.seen[0].type, "AD_jl");
  EXPECT_EQ(events.seen[0].valstr, "roleskin");
  EXPECT_EQ(events.seen[0].valint, 3005);
}

TEST_F(ADToolTest, ClosingEarlyGrantsNothing) {
  LoadVideo();
  ADTool::RequestRewardAd(ADType::flylibao, 1);
  Pump();
  presenter->End(VideoOutcome::ClosedEarly);
  Pump();
  // The close is still announced although there is no reward, and it still leads to the next load.
  EXPECT_EQ(events.types(), (std::vector<std::string>{"AD_close"}));
  EXPECT_FALSE(ADTool::isShowAD);
  EXPECT_TRUE(ADTool::rewardVideoAdLoadSuccess) << "the next video is ready";
}

TEST_F(ADToolTest, WithNoVideoReadyThePlayerIsToldItIsLoading) {
  PromptRecorder prompts;
  // Set by hand so that the check below proves the refused request clears it.
  ADTool::isShowAD = true;
  EXPECT_EQ(ADTool::RequestRewardAd(ADType::zidong, 180), ADTool::Request::Loading);
  EXPECT_EQ(prompts.texts, (std::vector<std::string>{"广告正在加载中"}));
  EXPECT_FALSE(ADTool::isShowAD);
  EXPECT_EQ(provider->LoadCount(), 1);
  Pump();
  // The request is not remembered: when the load it started has finished, no video is shown and
  // nothing is granted.
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(ADToolTest, TheDebugSwitchGrantsAtOnceWithoutTheSdk) {
  // Either flag is enough alone. Each is switched off at the end of its round so that the other is
  // tested without it.
  for (bool* skip : {&GameManager::isDebug, &GameManager::isWXInit}) {
    *skip = true;
    events.seen.clear();
    EXPECT_EQ(ADTool::RequestRewardAd(ADType::peisong, 2), ADTool::Request::Granted);
    ASSERT_EQ(events.types(), (std::vector<std::string>{"AD_jl"}));
    EXPECT_EQ(events.seen[0].valstr, "peisong");
    EXPECT_EQ(events.seen[0].valint, 2);
    *skip = false;
  }
  EXPECT_EQ(provider->LoadCount(), 0);
}

TEST_F(ADToolTest, MiniGameHostsShowNothing) {
  for (const char* platform : {"WXMini", "Douyin"}) {
    GameManager::platformType = platform;
    LoadVideo();
    EXPECT_EQ(ADTool::RequestRewardAd(ADType::tili, 1), ADTool::Request::Showing);
    EXPECT_TRUE(ADTool::isShowAD);
    // The request reports Showing and sets isShowAD, but Present() is not called, so neither a
    // reward nor a close follows.
    EXPECT_FALSE(presenter->finished) << platform;
    Pump();
    EXPECT_TRUE(events.seen.empty()) << platform;
  }
}

TEST_F(ADToolTest, LoadAndVideoErrorsGoToTheCrashLog) {
  provider->FailNextLoads(1, 40001, "no fill");
  ADTool::LoadRewardAd();
  Pump();
  EXPECT_FALSE(ADTool::rewardVideoAdLoadSuccess);
  EXPECT_EQ(folder.read(BugTool::kCrashLog), "OnError:40001,no fill\n");
  // This call also starts the second load. Only one failure was ordered, so that load succeeds and
  // the video below can be shown.
  EXPECT_FALSE(ADTool::isReady()) << "a failed load leaves no video";
  EXPECT_EQ(provider->LoadCount(), 2);
  Pump();

  ADTool::RequestRewardAd(ADType::lanzi, 1);
  presenter->End(VideoOutcome::Failed);
  Pump();
  // The video error is added after the load error, so the log keeps both in the order they
  // happened.
  EXPECT_EQ(folder.read(BugTool::kCrashLog), "OnError:40001,no fill\nrewardVideoAd error\n");
  EXPECT_EQ(events.types(), (std::vector<std::string>{"AD_close"}));
}

TEST_F(ADToolTest, StartingTheSdkLoadsTheFirstVideo) {
  ADTool::StartSdk();
  // The first load is not started inside StartSdk(). It follows once the start has been answered
  // and the main thread has run its tasks.
  EXPECT_EQ(provider->LoadCount(), 0);
  Pump();
  EXPECT_EQ(provider->LoadCount(), 1);
  EXPECT_TRUE(ADTool::rewardVideoAdLoadSuccess);
}

}  // namespace
