// Which SDKs start on which platform, and the once-a-frame work of the root behaviour.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "app/GameFrameClock.h"
#include "services/ads/ADTool.h"
#include "services/host/TaptapTool.h"

using namespace startup_test;

namespace {
// Answers every start with success from inside the call itself, so a test controls nothing but the
// settings and then reads back what was passed and how often.
class RecordingAds final : public AdProvider {
 public:
  void Start(const std::string& id, bool useMediation, StartCallback done) override {
    appId = id;
    mediation = useMediation;
    ++starts;
    done(true, "ok");
  }
  // Only counts the request: the listener is dropped without an answer, so no video ever becomes
  // ready or fails in these tests.
  void LoadRewardVideoAd(const AdSlot&, std::shared_ptr<RewardVideoAdLoadListener>) override {
    ++loads;
  }
  std::string appId;
  bool mediation = false;
  int starts = 0;
  int loads = 0;
};

class RecordingStore final : public GameStoreSdk {
 public:
  void Init(const TapSdkOptions& o) override {
    options = o;
    ++inits;
  }
  TapSdkOptions options;
  int inits = 0;
};
}  // namespace

class SdkStartTest : public StartupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Both fakes go in after the base set-up but before the test body calls Launch(), so the
  // start-up finds them in place.
  void SetUp() override {
    StartupTest::SetUp();
    ADTool::SetProvider(ads);
    TaptapTool::SetSdk(store);
  }
  // The base tears down first, so the store fake is still installed while that runs.
  void TearDown() override {
    StartupTest::TearDown();
    TaptapTool::SetSdk(nullptr);
  }
  std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
  std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
};

TEST_P(SdkStartTest, StoreAndAdsStartOnlyWhereTheyExist) {
  const std::string platform = GetParam();
  // The expected side of the table: "PC" gives one init, one ad start and one load, "WXMini" gives
  // zero of each.
  const bool hasSdks = platform == "Taptap" || platform == "PC";
  UseSettings({{"platform_type", platform}});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(2);  // the start answer comes back through the main-thread queue
  EXPECT_EQ(store->inits, hasSdks ? 1 : 0);
  EXPECT_EQ(ads->starts, hasSdks ? 1 : 0);
  // A successful start loads the first video.
  EXPECT_EQ(ads->loads, hasSdks ? 1 : 0);
  if (hasSdks) {
    EXPECT_EQ(store->options.clientId, Settings::Instance().Get("store_client_id"));
    EXPECT_EQ(store->options.region, TapSdkOptions::Region::China);
    EXPECT_EQ(ads->appId, Settings::Instance().Get("ad_app_id"));
    EXPECT_TRUE(ads->mediation);
  }
}

INSTANTIATE_TEST_SUITE_P(AllHosts, SdkStartTest,
                         ::testing::Values("Taptap", "PC", "WXMini", "Douyin"));

TEST_F(StartupTest, SaveIsWrittenWithinAFrameOfTheChange) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  auto* store = dynamic_cast<LocalManager*>(gm().localManager.get());
  ASSERT_NE(store, nullptr);
  gm().gold = 77;
  store->saveBaseData();
  store->saveData();
  EXPECT_TRUE(store->hasPendingWrite());
  driver->StepFrames(1);
  EXPECT_FALSE(store->hasPendingWrite());
}

TEST_F(StartupTest, TasksFromOtherThreadsRunOnTheNextFrame) {
  ASSERT_TRUE(Launch()) << startError;
  int ran = 0;
  // Joining first means the task is already queued when `ran` is read, so the zero below shows
  // that queueing does not run it; it also keeps `ran` free of a data race.
  std::thread([&ran] { MainThreadTaskQueue::EnqueueTask([&ran] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  driver->StepFrames(1);
  EXPECT_EQ(ran, 1);
}

TEST(GameFrameClockTest, FollowsTheGameClockAndNeverRunsBackwards) {
  ManualClock wall(1000.0);
  TimeTool::SetClock(&wall);
  GameFrameClock pacing;
  EXPECT_DOUBLE_EQ(pacing.Now(), 1000.0);
  wall.Advance(0.5);
  EXPECT_DOUBLE_EQ(pacing.Now(), 1000.5);
  // From 1000.5 the wall drops to 400: pacing holds its value, then adds only the 0.25 that passes
  // afterwards, giving 1000.75 rather than 400.25.
  wall.Set(400.0);  // the wall clock was set back
  EXPECT_DOUBLE_EQ(pacing.Now(), 1000.5);
  wall.Advance(0.25);
  EXPECT_DOUBLE_EQ(pacing.Now(), 1000.75);
  // The global clock points at the local `wall`, so it must be cleared before `wall` goes out of
  // scope.
  TimeTool::SetClock(nullptr);
}
