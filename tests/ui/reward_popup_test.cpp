// The reward popup as a player meets it: cells popping in, one payment per opening by any way
// out, the doubled payment after a video, and lists offered while another is on screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "RewardPopupFixture.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/tools/ADType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/CoreRecorders.h"
#include "ui/dialogs/TurnItemRender.h"

namespace {

std::vector<ChildParamVo> FiveRewards() {
  return {ChildParamVo::Reward("gold", 0, 1500), ChildParamVo::Reward("zuan", 0, 10),
          ChildParamVo::Reward("food", 2, 1), ChildParamVo::Reward("buildskin", 1002, 4),
          ChildParamVo::Reward("petbox", 3, 1)};
}

TEST_F(RewardPopupTest, FiveRewardsPopInOneAfterAnotherWithTheirPicturesAndAmounts) {
  ASSERT_TRUE(ShowRewardList(List(FiveRewards())));
  TurntableItemDialog* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->jlCtn->Size().x, 520);
  EXPECT_EQ(popup->jlCtn->Size().y, 100);
  ASSERT_EQ(popup->renderAry.size(), 5u);

  // Frames of 1/30 s: cell i shows from (i + 1) × 0.2 s, not a frame before.
  auto shown = [&] {
    int n = 0;
    for (TurnItemRender* cell : popup->renderAry) n += cell->GetNode()->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  for (int i = 1; i <= 5; ++i) {
    scene->Frames(5);
    EXPECT_EQ(shown(), i - 1) << "just before " << i * 0.2 << " s";
    scene->Frames(1);
    EXPECT_EQ(shown(), i) << "at " << i * 0.2 << " s";
  }

  // Each cell shows its picture, its amount and, under them, what it is.
  const struct {
    const char* picture;
    const char* amount;
    const char* name;
  } cells[] = {{"img_gold", "1.5千", "金币"},
               {"img_zuan", "x10", "钻石"},
               {"img_food", "x1", "宠物粮食"},
               {"img_skin", "x4", "皮肤碎片"},
               {"img_box", "x1", "稀有宠物盒"}};
  for (size_t i = 0; i < std::size(cells); ++i) {
    const std::string path = "jlCtn/jl_" + std::to_string(i);
    EXPECT_TRUE(Driver().IsVisible(path + "/" + cells[i].picture)) << path;
    EXPECT_EQ(Driver().ReadText(path + "/txt_num"), cells[i].amount) << path;
    EXPECT_EQ(Driver().ReadText(path + "/txt_name"), cells[i].name) << path;
    EXPECT_TRUE(Driver().IsVisible(path + "/txt_name")) << path;
  }
  EXPECT_EQ(popup->renderAry[2]->img_food->SpriteName(), "food3");  // the third food kind
  EXPECT_EQ(popup->renderAry[3]->img_skin->SpriteName(), "bd_1002");
  EXPECT_TRUE(popup->renderAry[3]->img_skinsui->GetNode()->ActiveSelf());
  EXPECT_EQ(popup->renderAry[4]->img_box->SpriteName(), "box3_1");
  EXPECT_FALSE(Driver().IsVisible("jlCtn/jl_1/img_gold"));
}

// However the popup is left, the list is paid once, plainly.
TEST_F(RewardPopupTest, ClaimingOrClosingPaysOncePlainly) {
  struct Way {
    const char* name;
    std::function<void(RewardPopupTest&)> leave;
    std::vector<std::string> calls;
  };
  const std::vector<Way> ways = {
      {"claim button",
       [](RewardPopupTest& t) { EXPECT_TRUE(t.Driver().Tap(kClaim)); },
       {"close", "claim"}},
      {"closed by its opener", [](RewardPopupTest& t) { t.Popup()->hide(false); }, {"close"}},
      {"a tap outside",
       [](RewardPopupTest& t) {
         t.Driver().TapAt({20, 20});
       },
       {}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int64_t gold = gm().gold;
    const int zuan = gm().zuan;
    std::vector<std::string> calls;
    ShowRewardList(List({Reward("gold", 0, 100), Reward("zuan", 0, 7)}, &calls));
    scene->Seconds(0.6f);
    way.leave(*this);
    scene->Seconds(0.3f);
    if (way.calls.empty()) {  // the backdrop does not close the popup: still unpaid
      EXPECT_TRUE(Popup()->isShow());
      EXPECT_EQ(gm().gold, gold);
      Popup()->hide(false);
      scene->Seconds(0.3f);
      EXPECT_EQ(calls, std::vector<std::string>{"close"});
    } else {
      EXPECT_EQ(calls, way.calls);
    }
    EXPECT_FALSE(Popup()->isShow());
    EXPECT_EQ(gm().gold, gold + 100);
    EXPECT_EQ(gm().zuan, zuan + 7);

    // Nothing left to press or close pays again.
    Driver().Tap(kClaim);
    Popup()->hide(false);
    PostReward(ADType::turntableitem, 2);
    EXPECT_EQ(gm().gold, gold + 100);
    EXPECT_EQ(calls.size(), std::max<size_t>(way.calls.size(), 1));
  }
  EXPECT_NE(std::find(prompts.texts.begin(), prompts.texts.end(), "获得100金币"),
            prompts.texts.end());
}

TEST_F(RewardPopupTest, ADoubleAfterAVideoPaysTwiceOnceAndASecondRewardPaysNothing) {
  HoldVideo();
  std::vector<std::string> calls;
  ShowRewardList(List({Reward("zuan", 0, 10), Reward("travel", 0, 5)}, &calls));
  scene->Seconds(0.6f);
  EXPECT_TRUE(Driver().Tap(kDouble));
  EXPECT_EQ(video->shows, 1);
  EXPECT_TRUE(ADTool::isShowAD);
  EXPECT_EQ(ADTool::name, ADType::turntableitem);
  EXPECT_EQ(ADTool::num, 2);

  // While the video is up the plain claim is refused.
  Popup()->onClickLinqu();
  EXPECT_EQ(prompts.texts.back(), "正在拉起广告中");
  EXPECT_EQ(gm().zuan, 0);

  FinishVideo();
  EXPECT_EQ(gm().zuan, 20);
  EXPECT_EQ(gm().travelNum, 10);
  EXPECT_EQ(gm().gkNum, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"close", "double"}));
  EXPECT_FALSE(Popup()->isShow());

  PostReward(ADType::turntableitem, 2);  // the SDK reporting the same reward again
  scene->Seconds(0.3f);
  EXPECT_EQ(gm().zuan, 20);
  EXPECT_EQ(gm().gkNum, 1);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RewardPopupTest, WithAdsSkippedTheDoubleIsPaidAtOnce) {
  GameManager::isDebug = true;
  ShowRewardList(List({Reward("gold", 0, 100)}));
  scene->Seconds(0.4f);
  EXPECT_TRUE(Driver().Tap(kDouble));
  EXPECT_EQ(gm().gold, 200);
  EXPECT_FALSE(Popup()->isShow());
}

// A video reward that comes when its list is no longer unpaid pays nothing.
TEST_F(RewardPopupTest, ALateVideoRewardPaysNothingOnceTheListIsPaid) {
  // No video ready: the player is told, and the list stays unpaid and claimable.
  ShowRewardList(List({Reward("zuan", 0, 10)}));
  scene->Seconds(0.4f);
  Driver().Tap(kDouble);
  EXPECT_EQ(prompts.texts.back(), "广告正在加载中");
  EXPECT_TRUE(Popup()->isShow());
  EXPECT_FALSE(ADTool::isShowAD);
  PostReward(ADType::turntableitem, 2);  // nobody is waiting for a video
  EXPECT_EQ(gm().zuan, 0);
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().zuan, 10);

  // A video shown, then the popup closed under it: paid plainly; the reward after that is not.
  HoldVideo();
  ShowRewardList(List({Reward("zuan", 0, 10)}));
  scene->Seconds(0.4f);
  Driver().Tap(kDouble);
  EXPECT_EQ(video->shows, 1);
  Popup()->hide(false);
  EXPECT_EQ(gm().zuan, 20);
  FinishVideo();
  EXPECT_EQ(gm().zuan, 20);
  EXPECT_EQ(gm().gkNum, 0);

  // The reward of a video asked for an earlier list never doubles the next one.
  HoldVideo();
  ShowRewardList(List({Reward("zuan", 0, 10)}));
  scene->Seconds(0.4f);
  Driver().Tap(kDouble);
  Popup()->hide(false);
  ShowRewardList(List({Reward("zuan", 0, 100)}));
  FinishVideo();
  EXPECT_EQ(gm().zuan, 30);
  EXPECT_TRUE(Popup()->isShow());
  scene->Seconds(0.4f);
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().zuan, 130);
}

TEST_F(RewardPopupTest, AListOfferedWhileAnotherIsUnpaidWaitsItsTurn) {
  std::vector<std::string> first, second;
  ShowRewardList(List({Reward("gold", 0, 100)}, &first));
  scene->Seconds(0.4f);
  ShowRewardList(List({Reward("zuan", 0, 5), Reward("travel", 0, 2)}, &second));
  TurntableItemDialog* popup = Popup();
  EXPECT_EQ(popup->WaitingCount(), 1u);
  EXPECT_EQ(Driver().ReadText("jlCtn/jl_0/txt_num"), "100") << "the first list stays on screen";

  Driver().Tap(kClaim);
  EXPECT_EQ(gm().gold, 100);
  EXPECT_EQ(first, (std::vector<std::string>{"close", "claim"}));
  EXPECT_TRUE(popup->isShow()) << "the waiting list shows next";
  EXPECT_EQ(popup->WaitingCount(), 0u);
  EXPECT_EQ(gm().zuan, 0);
  scene->Seconds(0.5f);
  EXPECT_EQ(Driver().ReadText("jlCtn/jl_0/txt_num"), "x5");
  EXPECT_EQ(popup->jlCtn->Size().x, 220);

  Driver().Tap(kClaim);
  EXPECT_EQ(gm().zuan, 5);
  EXPECT_EQ(gm().travelNum, 2);
  EXPECT_EQ(second, (std::vector<std::string>{"close", "claim"}));
  EXPECT_FALSE(popup->isShow());
}

// Showing the popup directly over an unpaid list (not through ShowRewardList) settles that list.
TEST_F(RewardPopupTest, ShowingOverAnUnpaidListPaysItFirst) {
  std::vector<std::string> first;
  ShowRewardList(List({Reward("gold", 0, 100)}, &first));
  scene->Seconds(0.4f);
  Popup()->show(List({Reward("zuan", 0, 3)}));
  EXPECT_EQ(gm().gold, 100);
  EXPECT_EQ(first, (std::vector<std::string>{"claim", "close"}));
  scene->Seconds(0.4f);
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().zuan, 3);
  EXPECT_EQ(gm().gold, 100);
}

TEST_F(RewardPopupTest, CellRevealsBelongToTheirOwnOpening) {
  ShowRewardList(List(FiveRewards()));
  scene->Seconds(0.3f);  // one cell out, four still to come
  Popup()->hide(false);
  ShowRewardList(List({Reward("zuan", 0, 1), Reward("zuan", 0, 2)}));
  TurntableItemDialog* popup = Popup();
  for (TurnItemRender* cell : popup->renderAry) EXPECT_FALSE(cell->GetNode()->ActiveSelf());
  // The first opening's pending reveals (0.4 s … 1.0 s after it) must not show cells now.
  for (int frame = 1; frame <= 40; ++frame) {
    scene->Frames(1);
    const float t = frame / 30.f;
    const int want = t + 1e-4f >= 0.4f ? 2 : (t + 1e-4f >= 0.2f ? 1 : 0);
    int shown = 0;
    for (TurnItemRender* cell : popup->renderAry) shown += cell->GetNode()->ActiveSelf() ? 1 : 0;
    ASSERT_EQ(shown, want) << "frame " << frame;
  }
}

// Stamina and pet fragments have no picture: their cells still say what and how much (never
// what a reused cell showed before), and they are paid.
TEST_F(RewardPopupTest, KindsWithoutAPictureGetANamedCellAndAreStillPaid) {
  ShowRewardList(List({Reward("zuan", 0, 7), Reward("gold", 0, 90)}));
  scene->Seconds(0.5f);
  Driver().Tap(kClaim);
  ShowRewardList(List({Reward("tili", 0, 3), Reward("petpatch", 1001, 2)}));
  scene->Seconds(0.5f);
  TurntableItemDialog* popup = Popup();
  const char* names[] = {"体力", "宠物碎片"};
  const char* amounts[] = {"x3", "x2"};
  for (int i = 0; i < 2; ++i) {
    TurnItemRender* cell = popup->renderAry[i];
    for (Image* image : {cell->img_skin, cell->img_skinsui, cell->img_gold, cell->img_food,
                         cell->img_zuan, cell->img_travel, cell->img_box})
      EXPECT_FALSE(image->GetNode()->ActiveSelf());
    EXPECT_EQ(cell->txt_name->GetText(), names[i]);
    EXPECT_EQ(cell->txt_num->GetText(), amounts[i]);
  }
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().tlNum, 3);
}

// A reward of nothing (a game ended with no gold) gets no cell and no coins; the rest of the
// list shows as usual, and the row is as wide as the cells shown.
TEST_F(RewardPopupTest, ARewardOfNothingGetsNoCell) {
  EventRecorder flights({GameEvent::gold_fly});
  ShowRewardList(List({Reward("gold", 0, 0), Reward("buildskin", 1002, 3), Reward("zuan", 0, 0),
                       Reward("buildid", 1003, 0)}));
  scene->Seconds(1.2f);
  TurntableItemDialog* popup = Popup();
  EXPECT_EQ(popup->jlCtn->Size().x, 220);
  int shown = 0;
  for (TurnItemRender* cell : popup->renderAry) shown += cell->GetNode()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(Driver().ReadText("jlCtn/jl_0/txt_name"), "皮肤碎片");
  EXPECT_EQ(Driver().ReadText("jlCtn/jl_0/txt_num"), "x3");
  // A whole skin carries no amount and is shown, without the fragment mark.
  EXPECT_EQ(Driver().ReadText("jlCtn/jl_1/txt_name"), "建筑皮肤");
  EXPECT_TRUE(Driver().IsVisible("jlCtn/jl_1/img_skin"));
  EXPECT_FALSE(Driver().IsVisible("jlCtn/jl_1/img_skinsui"));
  Driver().Tap(kClaim);
  EXPECT_EQ(flights.Count(GameEvent::gold_fly), 0);
  auto skin = gm().getGameBuildSkinVoById(1002);
  EXPECT_EQ(skin ? skin->num : 0, 3) << "the rest is paid";
}

// Quitting with rewards on screen or waiting pays them, once.
TEST_F(RewardPopupTest, SettlingAtTheEndPaysTheListsOnScreenAndWaitingOnce) {
  std::vector<std::string> calls;
  ShowRewardList(List({Reward("zuan", 0, 5)}, &calls));
  ShowRewardList(List({Reward("gold", 0, 70)}, &calls));
  scene->Seconds(0.4f);
  SettleRewardLists();
  EXPECT_EQ(gm().zuan, 5);
  EXPECT_EQ(gm().gold, 70);
  EXPECT_TRUE(calls.empty()) << "the game is ending: no callbacks";
  EXPECT_EQ(Popup()->WaitingCount(), 0u);
  SettleRewardLists();
  Driver().Tap(kClaim);
  Popup()->hide(false);
  EXPECT_EQ(gm().zuan, 5);
  EXPECT_EQ(gm().gold, 70);
}

TEST_F(RewardPopupTest, WithNoDialogLayersTheListIsPaidAtOnce) {
  SceneTool::Get().topdialogCtn = {};
  std::vector<std::string> calls;
  EXPECT_FALSE(ShowRewardList(List({Reward("zuan", 0, 4)}, &calls)));
  EXPECT_EQ(gm().zuan, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"claim", "close"}));
}

TEST(RewardPopupPicture, FiveRewardsOnScreen) {
  auto scene = std::make_unique<UiScene>(true);
  ASSERT_NE(scene->Driver().GetApp().GetRenderer(), nullptr) << "no software renderer";
  GameManager& gm = GameManager::Instance();
  gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
  ASSERT_TRUE(gm.configManager->initData());
  ShowRewardList(std::make_shared<ParamVo>(FiveRewards()));
  scene->Seconds(1.2f);

  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "reward_popup_five.png").string();
  ASSERT_TRUE(scene->Driver().Screenshot(file));
  EXPECT_TRUE(scene->Sprites().Misses().empty());

  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ABGR8888, 0);
  // Screen positions count up from the bottom row; the picture's rows go down from the top.
  auto pixel = [&](Vector2 at) {
    const int row = rgba->h - 1 - static_cast<int>(at.y);
    const uint32_t p =
        static_cast<uint32_t*>(rgba->pixels)[row * (rgba->pitch / 4) + static_cast<int>(at.x)];
    return SDL_Color{static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                     static_cast<uint8_t>(p >> 16), 255};
  };
  // The game behind is dimmed; the panel is light.
  SDL_Color corner = pixel({10, 10});
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110);
  SDL_Color panel = pixel(scene->ScreenAt({-250, 0}));
  EXPECT_GT(panel.r + panel.g + panel.b, 3 * 200);
  // Pixels of a cell's picture (a 60 × 60 square around its centre) that are clearly coloured.
  auto coloured = [&](Node* picture, auto&& want) {
    const Vector2 centre = scene->ScreenOf(picture);
    int n = 0;
    for (int dy = -30; dy <= 30; dy += 3)
      for (int dx = -30; dx <= 30; dx += 3)
        if (want(pixel({centre.x + dx, centre.y + dy}))) ++n;
    return n;
  };
  auto* popup = dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
  ASSERT_NE(popup, nullptr);
  auto yellow = [](SDL_Color c) { return c.r > 200 && c.g > 140 && c.b < 120; };
  EXPECT_GT(coloured(popup->renderAry[0]->img_gold->GetNode(), yellow), 100) << "the gold coin";
  auto saturated = [](SDL_Color c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
  };
  const std::vector<Node*> pictures = {
      popup->renderAry[1]->img_zuan->GetNode(), popup->renderAry[2]->img_food->GetNode(),
      popup->renderAry[3]->img_skin->GetNode(), popup->renderAry[4]->img_box->GetNode()};
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_TRUE(scene->Driver().IsVisible(pictures[i]->Path())) << i;
    EXPECT_GT(coloured(pictures[i], saturated), 40) << "cell " << i + 1 << " shows its picture";
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace
