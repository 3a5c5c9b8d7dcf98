// Each mini-game in the middle of play, drawn and looked at; the pictures must show what the
// player needs to read the game at a glance.
#include <gtest/gtest.h>

#include "MiniGamePicture.h"
#include "minigames/fishing/DiaoyuDialog.h"

namespace {

bool Red(SDL_Color c) { return c.r > 180 && c.g < 110 && c.b < 110; }
bool Green(SDL_Color c) { return c.g > 150 && c.r < 170 && c.b < 140; }

TEST_F(MiniGamePicture, FishingWithTheMarkerRunning) {
  auto* d = Open<DiaoyuDialog>(3);
  ASSERT_NE(d, nullptr);
  Driver().Tap("DiaoyuDialog/Panel/box/btn_start");
  ASSERT_TRUE(Until([&] { return d->CanReel(); }));
  scene->Frames(4);
  Shoot("fishing_marker.png");
  EXPECT_GT(Count(d->huakuai, 6, Red), 10) << "the red marker";
  EXPECT_GT(Count(d->tran_jd, 15, Green), 40) << "the green zone";
  EXPECT_TRUE(Driver().IsVisible("tran_caozuo/btn_diaoyu"));
  EXPECT_FALSE(Driver().IsVisible("btn_start"));
}

}  // namespace
