// Pause, resume and the host's "show" callback.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupFixture.h"
#include "engine/input/InputEvent.h"
#include "services/host/MiniGameHost.h"

using namespace startup_test;

// Plays the host's side of leaving and returning: tests post Background and Foreground events or
// call OnAppShow directly, then read the outcome from gm(). They move the fixture's clock by hand
// to make time pass. Whether time away reaches lixianTime depends on the main view having started,
// so tests either hold start-up back or step until that view is there.
class LifecycleTest : public StartupTest {
 protected:
  // One frame is stepped after posting, so the app has handled the event before the caller looks
  // at the result.
  void Send(InputEvent::Type type) {
    driver->GetApp().Post(InputEvent::Of(type));
    driver->StepFrames(1);
  }
  // The clock moves between the two events; seconds added outside that pair count as play.
  void Away(double seconds) {
    Send(InputEvent::Type::Background);
    clock.Advance(seconds);
    Send(InputEvent::Type::Foreground);
  }
};

TEST_F(LifecycleTest, ResumeBeforeTheMainViewStartedRunsNoCatchUp) {
  std::filesystem::remove(package.file("Android/role.ab"));  // the loading screen waits
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(2);
  ASSERT_FALSE(GameView::initGame());
  Away(600);
  EXPECT_EQ(gm().lixianTime, 0);
}

TEST_F(LifecycleTest, ResumeAfterTheMainViewStartedCountsTheTimeAwayOnce) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  ASSERT_TRUE(GameView::initGame());
  clock.Advance(20);  // playing, not away
  Away(600);
  // 600 and not 620: the 20 s before the Background event are left out.
  EXPECT_EQ(gm().lixianTime, 600);
  // A second "back" with no time away adds nothing (focus flickers, show after resume).
  Send(InputEvent::Type::Foreground);
  EXPECT_EQ(gm().lixianTime, 600);
  Away(100);
  // The total builds up over absences: 600 + 0 + 100.
  EXPECT_EQ(gm().lixianTime, 700);
}

TEST_F(LifecycleTest, PauseStampsTheHeartbeatInTheTimeSave) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  clock.Advance(45);
  Send(InputEvent::Type::Background);
  EXPECT_EQ(gm().heartTime, static_cast<int64_t>(clock.Now()));
  // What is on disk says the same: the next start counts from the moment the player left.
  const auto stamped = gm().heartTime;
  Quit();
  clock.Advance(1000);
  ASSERT_TRUE(Launch()) << startError;
  // Counted from the saved heartbeat: the 45 s of play came before it and stay out, the 1000 s
  // after it go in.
  EXPECT_EQ(gm().lixianTime, 1000);
  EXPECT_GT(gm().heartTime, stamped);
}

TEST_F(LifecycleTest, ShowCallbackSetsTheSideBarFlagOnlyForTheSideBarCard) {
  // Both launchFrom and location must match as strings; a number, a missing key, an array and an
  // empty object must be accepted without setting the flag.
  const std::pair<const char*, bool> cases[] = {
      {R"({"launchFrom": "homepage", "location": "sidebar_card"})", true},
      {R"({"launchFrom": "homepage", "location": "feed"})", false},
      {R"({"launchFrom": "search", "location": "sidebar_card"})", false},
      {R"({"launchFrom": 1, "location": "sidebar_card"})", false},
      {R"({"location": "sidebar_card"})", false},
      {R"(["homepage", "sidebar_card"])", false},
      {R"({})", false}};
  ASSERT_TRUE(Launch()) << startError;
  for (auto [options, sets] : cases) {
    // Reset for each row, or the true from the first could carry over into the rows that expect
    // false.
    gm().isCBEnter = false;
    game->Main()->OnAppShow(nlohmann::json::parse(options));
    EXPECT_EQ(gm().isCBEnter, sets) << options;
  }
}

TEST_F(LifecycleTest, LaunchFromTheSideBarCardReachesTheFlagThroughTheHost) {
  UseSettings({{"platform_type", "WXMini"}, {"launch_location", "sidebar_card"}});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(1);
  EXPECT_TRUE(gm().isCBEnter);
}

TEST_F(LifecycleTest, LaunchFromAnotherLocationLeavesTheFlag) {
  UseSettings({{"platform_type", "WXMini"}, {"launch_location", "feed"}});
  ASSERT_TRUE(Launch()) << startError;
  driver->StepFrames(1);
  EXPECT_FALSE(gm().isCBEnter);
}

TEST_F(LifecycleTest, ShowRunsTheCatchUpOnlyOnceTheMainViewStarted) {
  ASSERT_TRUE(Launch()) << startError;
  const nlohmann::json options = {{"launchFrom", "homepage"}, {"location", "feed"}};
  clock.Advance(300);
  game->Main()->OnAppShow(options);
  EXPECT_EQ(gm().lixianTime, 0);
  ASSERT_TRUE(StepUntilMainView());
  clock.Advance(300);
  game->Main()->OnAppShow(options);
  EXPECT_GT(gm().lixianTime, 0);
}

TEST_F(LifecycleTest, HostAccelerometerReadsTheEnginesAccelerationEachFrame) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  std::vector<Vec3> readings;
  // The callback appends to a local by reference, so it must be stopped before readings goes away.
  ASSERT_TRUE(
      MiniGameHost::Instance().startAccelerometer([&](const Vec3& v) { readings.push_back(v); }));
  driver->SetAcceleration({0.5f, -1.0f, 0.0f});
  driver->StepFrames(2);
  ASSERT_FALSE(readings.empty());
  EXPECT_FLOAT_EQ(readings.back().x, 0.5f);
  EXPECT_FLOAT_EQ(readings.back().y, -1.0f);
  MiniGameHost::Instance().stopAccelerometer();
  const size_t before = readings.size();
  driver->StepFrames(2);
  EXPECT_EQ(readings.size(), before);
}
