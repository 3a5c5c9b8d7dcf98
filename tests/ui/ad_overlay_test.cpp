// The desktop rewarded video as a player meets it: shown on top of the game, counting down,
// closed early or watched to the end, and wired to the real ad front.
#include <gtest/gtest.h>

#include "support/OffscreenArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tasks/MainThreadTaskQueue.h"
#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/resources/FileSource.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Button.h"
#include "services/ads/ADTool.h"
#include "services/ads/DesktopAdProvider.h"
#include "ui/UiRegistry.h"
#include "ui/ads/RewardVideoOverlay.h"
#include "ui/ads/RewardVideoView.h"

namespace {

using nlohmann::json;

// Both paths begin at the node OverlayGone() looks for, so they resolve while a video is up and
// find nothing once its node has left the tree.
constexpr const char* kCount = "RewardVideoOverlay/Panel/txt_count";
constexpr const char* kClose = "RewardVideoOverlay/Panel/btn_close";

// A game screen under the overlay: its own canvas, sorted high, with a button below the
// overlay's panel, where only the dimmed backdrop covers it.
json UnderScreen() {
  // The background is anchored to stretch with size [0, 0], so it fills the canvas. Its colour
  // #cdeeff adds up to 205 + 238 + 255 = 698, which the screenshot test relies on to tell a dimmed
  // corner from a bare one.
  return json::parse(R"({
    "name": "Under",
    "components": [{"type": "Canvas", "sortingOrder": 500}],
    "children": [
      {"name": "bg", "anchors": "stretch", "size": [0, 0],
       "components": [{"type": "Image", "sprite": "ui/white", "color": "#cdeeff"}]},
      {"name": "pets", "pos": [0, 420], "size": [690, 200],
       "components": [{"type": "Image", "sprite": "ui/panel_bg"}],
       "children": [
         {"name": "a", "pos": [-200, 0], "size": [140, 140], "components": [{"type": "Image", "sprite": "pet/cw_3_1"}]},
         {"name": "b", "pos": [0, 0], "size": [140, 140], "components": [{"type": "Image", "sprite": "pet/cw_1_1"}]},
         {"name": "c", "pos": [200, 0], "size": [140, 140], "components": [{"type": "Image", "sprite": "pet/cw_2_1"}]}
       ]},
      {"name": "btn_under", "pos": [0, -520], "size": [300, 100],
       "components": [{"type": "Image", "sprite": "ui/yellowbtn"}, {"type": "Button"}],
       "children": [{"name": "txt", "anchors": "stretch", "size": [0, 0],
                     "components": [{"type": "Text", "text": "领取", "fontSize": 36, "color": "#ffffff"}]}]}
    ]})");
}

// What a presenter's caller hears back (kept alive by the callback, which may outlive the
// test's own variable when an overlay is torn down afterwards).
struct Outcomes {
  std::shared_ptr<std::vector<VideoOutcome>> log = std::make_shared<std::vector<VideoOutcome>>();
  // Every callback made from one Outcomes appends to the same log. The tests compare the whole
  // vector or its size, so a second answer shows up as clearly as a wrong one.
  std::function<void(VideoOutcome)> Callback() {
    return [log = log](VideoOutcome o) { log->push_back(o); };
  }
  const std::vector<VideoOutcome>& seen() const { return *log; }
};

class OverlayTest : public ::testing::Test {
 protected:
  ConnectionScope scope_;  // owns the listeners the tests add
  // The template has to be added before it is instantiated, and the click listener is attached
  // before the overlay is installed. The counter can therefore prove both that the button works
  // uncovered and that the overlay blocks it.
  void SetUp() override {
    RegisterUiComponents();
    templates.SetDirectory(PETNEST_ASSETS_DIR);
    templates.SetStrict(true);
    templates.Add("prefab/test#Under", UnderScreen());
    under = templates.Instantiate("prefab/test#Under", driver.Tree().Root());
    under->Find("btn_under")->GetComponent<Button>()->onClick.AddListener(scope_, [this] {
      ++underClicks;
    });
    overlay = RewardVideoOverlay::Install(*driver.Tree().Root(), &templates);
    driver.StepFrames(1);
  }
  // Uninstalling happens while the driver and its tree still exist. The extra frame gives removed
  // nodes the step they need to leave the tree. A callback answered here still has a valid log
  // even though the test's Outcomes is gone.
  void TearDown() override {
    RewardVideoOverlay::Uninstall();
    driver.StepFrames(1);
  }

  // The frame after Present() puts the overlay through one update before a test reads or taps it.
  // A test that must see an answer given at once calls Present() directly instead.
  void Show(Outcomes& outcomes, int seconds = VideoPresenter::kVideoSeconds) {
    overlay->Present(seconds, outcomes.Callback());
    driver.StepFrames(1);
  }
  // IsShowing() turns false as soon as the video is closed, but the node leaves the tree with a
  // later frame, so tests step one frame before asking this.
  bool OverlayGone() const { return driver.Find("RewardVideoOverlay") == nullptr; }

  // Members are destroyed in reverse order: the fixture's hold on the overlay goes first, then the
  // templates, then the driver with its tree. scope_ is declared above them and goes last, so keep
  // this order when adding members.
  TestDriver driver;
  TemplateLibrary templates;
  Node* under = nullptr;
  int underClicks = 0;
  std::shared_ptr<RewardVideoOverlay> overlay;
};

TEST_F(OverlayTest, ShowsTheVideoOnTopWithItsCountdownAndCloseButton) {
  Outcomes outcomes;
  Show(outcomes);
  EXPECT_TRUE(overlay->IsShowing());
  EXPECT_TRUE(driver.IsVisible(kCount));
  EXPECT_EQ(driver.ReadText(kCount), "5秒后可领取奖励");
  EXPECT_EQ(driver.ReadText("RewardVideoOverlay/Panel/title"), "广告视频播放中");
  EXPECT_EQ(driver.ReadText(kClose), "关闭");
  EXPECT_TRUE(driver.IsHittable(kClose)) << "the close button works from the first moment";
  EXPECT_TRUE(outcomes.seen().empty());
}

TEST_F(OverlayTest, CountsDownOnGameTimeThenOffersTheReward) {
  Outcomes outcomes;
  Show(outcomes);
  // Seconds of game time since it was shown → what the player reads.
  const std::vector<std::pair<double, std::string>> steps = {
      {0.5, "5秒后可领取奖励"},    {1.5, "4秒后可领取奖励"}, {2.5, "3秒后可领取奖励"},
      {3.5, "2秒后可领取奖励"},    {4.5, "1秒后可领取奖励"}, {5.1, "奖励已到账，可关闭"},
      {9.0, "奖励已到账，可关闭"},
  };
  // The text rounds the remaining time up: at 0.5 s there are 4.5 s left and it reads 5, at 4.5 s
  // half a second is left and it reads 1. Rows must stay in rising order, because StepUntil stops
  // at once when Elapsed() is already past the mark. Samples in mid-second leave room for a
  // frame's overshoot.
  for (const auto& [at, text] : steps) {
    ASSERT_TRUE(driver.StepUntil([&] { return overlay->View()->Elapsed() >= at; }, 10));
    EXPECT_EQ(driver.ReadText(kCount), text) << "at " << at << " s";
  }
  EXPECT_TRUE(outcomes.seen().empty()) << "nothing is reported until the player closes it";
  EXPECT_TRUE(overlay->IsShowing());
}

TEST_F(OverlayTest, ClosingEarlyReportsClosedEarlyOnceAndTakesTheOverlayAway) {
  Outcomes outcomes;
  Show(outcomes);
  // After 2 of the 5 seconds about 3 are left. The 5 seconds stepped after the close run well past
  // that point, so a countdown still alive would have given its second answer by then.
  driver.StepSeconds(2);
  EXPECT_TRUE(driver.Tap(kClose));
  EXPECT_EQ(outcomes.seen(), std::vector<VideoOutcome>{VideoOutcome::ClosedEarly});
  EXPECT_FALSE(overlay->IsShowing());
  driver.StepFrames(1);
  EXPECT_TRUE(OverlayGone()) << driver.DescribeTree();
  driver.StepSeconds(5);  // the countdown it had left must not answer again
  EXPECT_EQ(outcomes.seen().size(), 1u);
}

TEST_F(OverlayTest, ClosingAfterTheCountdownReportsWatchedOnce) {
  Outcomes outcomes;
  Show(outcomes);
  driver.StepSeconds(5.2);
  EXPECT_EQ(driver.ReadText(kCount), "奖励已到账，可关闭");
  // The position is read while the button exists, because its path no longer resolves after the
  // close. TapAt then presses the bare point, as a player's double tap would.
  const Vector2 closeAt = driver.ScreenPosition(kClose);
  EXPECT_TRUE(driver.Tap(kClose));
  EXPECT_EQ(outcomes.seen(), std::vector<VideoOutcome>{VideoOutcome::Watched});
  driver.StepFrames(1);
  EXPECT_TRUE(OverlayGone());
  driver.TapAt(closeAt);
  EXPECT_EQ(outcomes.seen().size(), 1u);
}

TEST_F(OverlayTest, NothingUnderTheOverlayTakesATapWhileItShows) {
  // This first tap shows that the button reacts when nothing covers it. Without it, the refusals
  // below could come from a broken button and the test would still pass.
  EXPECT_TRUE(driver.Tap("btn_under"));
  EXPECT_EQ(underClicks, 1);
  Outcomes outcomes;
  Show(outcomes);
  EXPECT_FALSE(driver.IsHittable("btn_under"));
  EXPECT_FALSE(driver.Tap("btn_under"));
  driver.TapAt({20, 20});  // the dimmed corner
  EXPECT_EQ(underClicks, 1);
  EXPECT_TRUE(outcomes.seen().empty()) << "a tap beside the panel does not close the video";
  driver.Tap(kClose);
  driver.StepFrames(1);
  EXPECT_TRUE(driver.Tap("btn_under"));
  EXPECT_EQ(underClicks, 2);
}

TEST_F(OverlayTest, ASecondVideoWhileOneShowsFailsAtOnceAndTheFirstCarriesOn) {
  Outcomes first, second;
  Show(first);
  driver.StepSeconds(1);
  // Present() is called without a frame after it, so the Failed answer has to come from inside the
  // call itself.
  overlay->Present(VideoPresenter::kVideoSeconds, second.Callback());
  EXPECT_EQ(second.seen(), std::vector<VideoOutcome>{VideoOutcome::Failed});
  // The first video has now run 1 + 4.5 = 5.5 seconds, past its 5. Had the second request
  // restarted the countdown, 4.5 seconds would have passed and the text would still read 1 second.
  driver.StepSeconds(4.5);
  EXPECT_EQ(driver.ReadText(kCount), "奖励已到账，可关闭") << "the first kept its own countdown";
  driver.Tap(kClose);
  EXPECT_EQ(first.seen(), std::vector<VideoOutcome>{VideoOutcome::Watched});

  Outcomes third;  // after it closed, the next video shows from the start
  // This frame lets the closed overlay's node leave the tree before the next video is shown.
  driver.StepFrames(1);
  Show(third);
  EXPECT_EQ(driver.ReadText(kCount), "5秒后可领取奖励");
  EXPECT_TRUE(third.seen().empty());
  EXPECT_EQ(second.seen().size(), 1u);
}

TEST_F(OverlayTest, WithNowhereToShowTheVideoFails) {
  struct Case {
    const char* what;
    // spoil runs after Install() and before Present(), so the parent is good when it is handed
    // over and lost by the time a video is asked for.
    std::function<void(Node&)> spoil;
  };
  const std::vector<Case> cases = {
      {"parent inactive", [](Node& n) { n.SetActive(false); }},
      {"parent destroyed", [](Node& n) { n.Destroy(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node* parent = driver.Tree().Root()->CreateChild("host", Node::Kind::Interface);
    // The result is ignored, and the fixture's own overlay is asked below. It has to fail although
    // the tree root, its first parent, is still alive and active.
    RewardVideoOverlay::Install(*parent, &templates);
    c.spoil(*parent);
    // Destroy() needs a frame to finish, so the overlay meets a parent that is really gone and not
    // one merely marked for removal.
    driver.StepFrames(1);
    Outcomes outcomes;
    overlay->Present(VideoPresenter::kVideoSeconds, outcomes.Callback());
    EXPECT_EQ(outcomes.seen(), std::vector<VideoOutcome>{VideoOutcome::Failed});
    EXPECT_FALSE(overlay->IsShowing());
  }
}

TEST_F(OverlayTest, AnOverlayTornDownMidVideoStillAnswersOnce) {
  Outcomes outcomes;
  Show(outcomes);
  driver.StepSeconds(1);
  driver.Find("RewardVideoOverlay")->Destroy();  // e.g. its scene went away
  driver.StepFrames(1);
  // The answer is Failed and not ClosedEarly, since the player did not close anything. A caller
  // waiting for its outcome would otherwise wait forever.
  EXPECT_EQ(outcomes.seen(), std::vector<VideoOutcome>{VideoOutcome::Failed});
  EXPECT_FALSE(overlay->IsShowing());
}

// ---- With the real ad front and the desktop provider.

class OverlayAdTest : public OverlayTest {
 protected:
  // The ad front, the task queue and the game manager are shared by the whole process, so they are
  // cleared before this test's provider goes in. The desktop install follows SetProvider(). The
  // load request comes last, once the frame hook and the subscriptions are ready to take its
  // answer.
  void SetUp() override {
    OverlayTest::SetUp();
    GameManager::ResetForTests();
    MainThreadTaskQueue::Clear();
    ADTool::Reset();
    TimeTool::SetClock(&clock);
    provider = std::make_shared<DesktopAdProvider>();
    ADTool::SetProvider(provider);
    ASSERT_TRUE(RewardVideoOverlay::InstallForDesktopAds(*driver.Tree().Root(), &templates));
    // The app's root behaviour drains the main-thread queue once a frame.
    driver.GetApp().AddFrameHook([] { MainThreadTaskQueue::ExecuteTasks(); });
    for (const char* type : {AppEvent::AD_jl, AppEvent::AD_close}) {
      // The type is copied into a std::string owned by the handler. An event may carry no payload,
      // in which case an empty string and 0 are recorded. The thread id is taken at delivery,
      // which lets a test check where the handler ran.
      subscriptions.emplace_back(type, [this, t = std::string(type)](const BaseEventVo* vo) {
        seen.push_back({t, vo ? vo->valstr : "", vo ? vo->valint : 0, std::this_thread::get_id()});
      });
    }
    ADTool::LoadRewardAd();
    Settle();
    ASSERT_TRUE(ADTool::rewardVideoAdLoadSuccess);
  }
  // The order matters. The overlay goes first, while the ad front can still take its answer. The
  // subscriptions end before seen is destroyed, and WaitIdle() lets the provider's thread finish
  // before the provider is dropped. Tasks it queued are then cleared, and the clock is unset
  // because it is a member of this fixture.
  void TearDown() override {
    OverlayTest::TearDown();
    subscriptions.clear();
    provider->WaitIdle();
    ADTool::SetProvider(nullptr);
    ADTool::Reset();
    MainThreadTaskQueue::Clear();
    TimeTool::SetClock(nullptr);
    GameManager::ResetForTests();
  }
  // Lets the provider's thread answer, then runs the frames that take its answers in.
  void Settle() {
    // Waiting comes before the frame, since the frame's hook runs what the provider's thread has
    // queued. One answer can start more work, such as loading the next video after a close, so the
    // pair is repeated three times.
    for (int i = 0; i < 3; ++i) {
      provider->WaitIdle();
      driver.StepFrames(1);
    }
  }
  int Count(const std::string& type) const {
    int n = 0;
    for (const auto& s : seen) n += s.type == type;
    return n;
  }

  struct Seen {
    std::string type;
    std::string valstr;
    int valint = 0;
    std::thread::id thread;
  };
  // TimeTool is given the address of this clock, so it has to stay alive until TearDown() unsets
  // it.
  ManualClock clock{1'760'000'000};
  std::shared_ptr<DesktopAdProvider> provider;
  std::vector<EventSubscription> subscriptions;
  std::vector<Seen> seen;
};

TEST_F(OverlayAdTest, AVideoWatchedToTheEndRewardsItsPlacementOnTheMainThread) {
  ASSERT_EQ(ADTool::RequestRewardAd(ADType::lanzi, 3), ADTool::Request::Showing);
  Settle();
  EXPECT_TRUE(ADTool::isShowAD);
  EXPECT_TRUE(driver.IsVisible(kCount));
  // 5.5 seconds is past the 5 second countdown, so the reward is earned here, yet no event may
  // arrive until the close button is tapped.
  driver.StepSeconds(5.5);
  Settle();
  EXPECT_TRUE(seen.empty()) << "no reward before the player closes the video";
  ASSERT_TRUE(driver.Tap(kClose));
  Settle();

  ASSERT_EQ(Count(AppEvent::AD_jl), 1);
  // Taking the front entry also checks the order: the reward has to be delivered before AD_close.
  const Seen& reward = seen.front();
  EXPECT_EQ(reward.type, AppEvent::AD_jl);
  EXPECT_EQ(reward.valstr, ADType::lanzi);
  EXPECT_EQ(reward.valint, 3);
  EXPECT_EQ(reward.thread, std::this_thread::get_id());
  EXPECT_NE(reward.thread, provider->ThreadId());
  EXPECT_EQ(Count(AppEvent::AD_close), 1);
  EXPECT_FALSE(ADTool::isShowAD);
  EXPECT_TRUE(OverlayGone());
  EXPECT_TRUE(ADTool::rewardVideoAdLoadSuccess) << "the next video was loaded after the close";
}

TEST_F(OverlayAdTest, AVideoClosedEarlyGrantsNothing) {
  ASSERT_EQ(ADTool::RequestRewardAd(ADType::tili, 1), ADTool::Request::Showing);
  Settle();
  driver.StepSeconds(2);
  ASSERT_TRUE(driver.Tap(kClose));
  Settle();
  // Together with the 2 seconds before the close this makes 7, beyond the 5 second countdown, so a
  // late reward would have been counted.
  driver.StepSeconds(5);
  Settle();
  EXPECT_EQ(Count(AppEvent::AD_jl), 0);
  EXPECT_EQ(Count(AppEvent::AD_close), 1);
  EXPECT_FALSE(ADTool::isShowAD);
  EXPECT_TRUE(OverlayGone());
}

// ---- What it looks like, drawn off-screen with the game's art and fonts.

TEST(OverlayScreenshotTest, DrawsTheVideoDimmedOverTheGame) {
  TestDriver::Options o;
  o.offscreen = true;
  TestDriver driver(o);
  Renderer* renderer = driver.GetApp().GetRenderer();
  if (!renderer) GTEST_SKIP() << "no off-screen renderer on this machine";
  // The art is built on the driver's renderer. Being declared after the driver, it is destroyed
  // before it.
  OffscreenArt art(*renderer, {"ui", "pet", "effect"});
  RegisterUiComponents();
  TemplateLibrary templates;
  templates.SetDirectory(PETNEST_ASSETS_DIR);
  templates.SetStrict(true);
  templates.Add("prefab/test#Under", UnderScreen());
  templates.Instantiate("prefab/test#Under", driver.Tree().Root());
  auto overlay = RewardVideoOverlay::Install(*driver.Tree().Root(), &templates);

  // Each frame is drawn, so the shots keep the videos short: one just playing, and a
  // one-second video just watched.
  struct Shot {
    int seconds;
    double at;
    const char* file;
    VideoOutcome closed;
  };
  // The mark decides the expected outcome: 0.6 s into a 5 second video is still early, while 1.5 s
  // is past the end of a 1 second one and counts as watched.
  const std::vector<Shot> shots = {{5, 0.6, "ad_overlay_playing.png", VideoOutcome::ClosedEarly},
                                   {1, 1.5, "ad_overlay_rewarded.png", VideoOutcome::Watched}};
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR);
  for (const auto& [seconds, at, name, closed] : shots) {
    SCOPED_TRACE(name);
    Outcomes outcomes;
    overlay->Present(seconds, outcomes.Callback());
    ASSERT_TRUE(driver.StepUntil([&] { return overlay->View()->Elapsed() >= at; }, 10));
    const auto file = dir / name;
    // A picture left by an earlier run would load just as well and hide a failed write, so it is
    // removed first.
    std::filesystem::remove(file);
    ASSERT_TRUE(driver.Screenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // Converting to one fixed 32-bit format puts red in the lowest byte, then green, then blue,
    // whatever layout the PNG was loaded with. The pixel reader below depends on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
    auto pixel = [&](int x, int y) {
      // pitch is the length of a row in bytes, padding included, so it is divided by 4 to step in
      // whole pixels.
      uint32_t p = static_cast<uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
      return SDL_Color{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                       static_cast<uint8_t>(p >> 16), 255};
    };
    EXPECT_EQ(rgba->w, 750);
    EXPECT_EQ(rgba->h, 1334);
    // The light blue game behind is dimmed: a corner is dark now.
    SDL_Color corner = pixel(10, 10);
    // The limit is 270 for the three channels together, while the bare background adds up to 698.
    // A missing backdrop fails this clearly.
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 90);
    // The panel in the middle is bright.
    SDL_Color panel = pixel(80, 843);
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 180);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    driver.Tap(kClose);
    EXPECT_EQ(outcomes.seen(), std::vector<VideoOutcome>{closed});
  }
  EXPECT_TRUE(art.Sprites().Misses().empty());
  // The overlay is uninstalled while the local driver is alive, in the same order as the fixture's
  // TearDown(). The text engine instance is global, so it is unset and not left for later tests.
  RewardVideoOverlay::Uninstall();
  driver.StepFrames(1);
  TextEngine::SetInstance(nullptr);
}

}  // namespace
