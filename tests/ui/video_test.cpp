#include <gtest/gtest.h>

#include <optional>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/VideoDialog.h"

namespace {

class DesktopVideo : public ::testing::Test {
 protected:
  // Presents a five-second video and returns the dialog that is open afterwards, or null if there
  // is none.
  VideoDialog* Play() {
    presenter.Present(5, [this](VideoOutcome o) {
      ++calls;
      outcome = o;
    });
    return dynamic_cast<VideoDialog*>(SceneTool::videoDialog.Get());
  }
  UiScene scene;
  ScreenVideoPresenter presenter;
  std::optional<VideoOutcome> outcome;
  int calls = 0;
};

TEST_F(DesktopVideo, WatchingToTheEndThenClosingEarnsTheReward) {
  VideoDialog* video = Play();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->GetNode()->Parent(), scene.promptLayer);
  EXPECT_TRUE(video->isShow);
  EXPECT_FALSE(video->btn_close->GetNode()->ActiveSelf());
  EXPECT_EQ(video->txt_time->GetText(), "5秒后可领取奖励");
  scene.Seconds(2.0f);
  EXPECT_EQ(video->txt_time->GetText(), "3秒后可领取奖励");
  // Presses outside the player do not close it.
  scene.Tap(scene.ScreenAt({0, 600}));
  EXPECT_TRUE(video->isShow);

  // With the 2 seconds above this makes 5.1, just past the end of the video, when the close button
  // replaces the skip button.
  scene.Seconds(3.1f);
  EXPECT_TRUE(video->btn_close->GetNode()->ActiveSelf());
  EXPECT_FALSE(video->btn_skip->GetNode()->ActiveSelf());
  scene.Tap(video->btn_close->GetNode());
  EXPECT_EQ(outcome, VideoOutcome::Watched);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(video->isShow);
}

TEST_F(DesktopVideo, SkippingEndsWithoutReward) {
  VideoDialog* video = Play();
  scene.Seconds(1.0f);
  scene.Tap(video->btn_skip->GetNode());
  EXPECT_EQ(outcome, VideoOutcome::ClosedEarly);
  // Longer than the whole video, so a countdown still running after the skip would report a second
  // time.
  scene.Seconds(6.0f);
  EXPECT_EQ(calls, 1);

  // The player is reused for the next video.
  EXPECT_EQ(Play(), video);
  EXPECT_TRUE(video->isShow);
}

TEST_F(DesktopVideo, WithoutAScreenTheVideoCountsAsWatched) {
  // With no layer to put the dialog on, the outcome arrives inside Present itself; no scene time
  // is needed.
  SceneTool::promptPar = {};
  Play();
  EXPECT_EQ(outcome, VideoOutcome::Watched);
  EXPECT_EQ(SceneTool::videoDialog.Get(), nullptr);
}

}  // namespace
