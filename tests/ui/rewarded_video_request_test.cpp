// Who gets a rewarded video's reward: the still-pending ask for that placement, once.
#include <gtest/gtest.h>

#include "RewardPopupFixture.h"
#include "ui/ads/RewardedVideoRequest.h"

namespace {

using VideoRequest = RewardPopupTest;

TEST_F(VideoRequest, TheRewardGoesOnceToTheLastPendingAskForItsPlacement) {
  HoldVideo();
  int first = 0, second = 0, other = 0;
  RewardedVideoRequest a, b, c;
  EXPECT_EQ(a.Ask("tili", 1, [&] { ++first; }), ADTool::Request::Showing);
  ADTool::isShowAD = false;
  HoldVideo();
  b.Ask("tili", 1, [&] { ++second; });  // the video now carries b's ask
  EXPECT_FALSE(a.Pending());
  ADTool::isShowAD = false;
  HoldVideo();
  c.Ask("lanzi", 3, [&] { ++other; });

  PostReward("tili", 2);  // wrong number for this ask
  PostReward("tili", 1);
  PostReward("tili", 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(b.Pending());
  EXPECT_TRUE(c.Pending());
  c.Cancel();
  PostReward("lanzi", 3);
  EXPECT_EQ(other, 0);
}

TEST_F(VideoRequest, AnAskThatGoesAwayOrFindsNoVideoHearsNothing) {
  int paid = 0;
  {
    HoldVideo();
    RewardedVideoRequest gone;
    gone.Ask("zidong", 0, [&] { ++paid; });
  }
  PostReward("zidong", 0);
  EXPECT_EQ(paid, 0);

  ADTool::Reset();  // nothing loaded
  RewardedVideoRequest waiting;
  EXPECT_EQ(waiting.Ask("zidong", 0, [&] { ++paid; }), ADTool::Request::Loading);
  EXPECT_FALSE(waiting.Pending());
  PostReward("zidong", 0);
  EXPECT_EQ(paid, 0);

  GameManager::isDebug = true;  // ads skipped: paid inside the ask, once
  EXPECT_EQ(waiting.Ask("zidong", 0, [&] { ++paid; }), ADTool::Request::Granted);
  PostReward("zidong", 0);
  EXPECT_EQ(paid, 1);
}

}  // namespace
