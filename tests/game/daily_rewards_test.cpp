// The sign-in, online and offline reward dialogs as a player meets them: opened from the main
// view, pressed through the test driver, with the clock moved between days. Videos are
// skipped (debug), so a video button pays at once.

#include <filesystem>

#include "GameScene.h"
#include "core/config/BuildSkinVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/ZaixianVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameBuildSkinVo.h"
#include "core/state/GameZaixianVo.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "game/daily/EverydayDialog.h"
#include "game/daily/LixianDialog.h"
#include "game/daily/ZaixianRender.h"
#include "services/ads/ADTool.h"
#include "support/DialogPictures.h"
#include "support/ScreenPixels.h"

using namespace game_test;

namespace {
constexpr const char* kSignIn = "EverydayDialog/Panel/box/btn_qiandao";
constexpr const char* kSignInDouble = "EverydayDialog/Panel/box/btn_double";
constexpr const char* kOffline = "LixianDialog/Panel/box/btn_linqu";
constexpr const char* kOfflineDouble = "LixianDialog/Panel/box/btn_double";

struct SkippedAds {
  SkippedAds() {
    ADTool::Reset();
    GameManager::isDebug = true;
  }
  ~SkippedAds() {
    GameManager::isDebug = false;
    ADTool::Reset();
  }
};

void NextDay(GameScene& scene) { scene.clock.Advance(24 * 3600); }

// The online list's cell showing reward `id`, or null.
ZaixianRender* OnlineCell(GameScene& scene, int id) {
  Node* content =
      scene.Driver().Find("ZaixianDialog/Panel/box/scrollView_zaixian/viewport/content");
  if (!content) return nullptr;
  for (int i = 0; i < content->ChildCount(); ++i)
    if (auto* r = content->Child(i)->GetComponent<ZaixianRender>();
        r && content->Child(i)->ActiveSelf() && r->zaixianVo && r->zaixianVo->id == id)
      return r;
  return nullptr;
}

// How an online row looks to the player: "claimed" (dimmed, the 已领取 mark instead of a
// button), "due 领取" (the yellow button) or "waiting 04:59" (the grey button with the time).
std::string Look(GameScene& scene, ZaixianRender* row) {
  TestDriver& d = scene.Driver();
  const bool button = d.IsVisibleNode(row->img_btn->GetNode());
  if (!button && d.IsVisibleNode(row->img_got) && d.IsVisibleNode(row->img_dim) &&
      d.ReadTextOf(row->img_got->Find("txt")) == "已领取")
    return "claimed";
  if (d.IsVisibleNode(row->img_got) || d.IsVisibleNode(row->img_dim)) return "half claimed";
  const std::string& sprite = row->img_btn->SpriteName();
  const std::string state = sprite == "dlg_btn_yellow" ? "due "
                            : sprite == "dlg_btn_gray" ? "waiting "
                                                       : sprite + " ";
  return state + row->txt_btn->GetText();
}
}  // namespace

// A claim pays day 1, advances the count and hides both buttons until the next local day;
// after seven days nothing more is offered.
TEST(SignIn, OneClaimPerLocalDayAndNothingAfterSeven) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  GameManager& gm = scene.gm();
  const int tickets = gm.travelNum;
  scene.View().onOpen("EverydayDialog");
  scene.Seconds(0.5);
  ASSERT_TRUE(scene.Driver().IsVisible(kSignIn));
  scene.Tap(kSignIn);
  scene.Seconds(0.5);
  EXPECT_EQ(gm.linquDay, 1);
  EXPECT_EQ(gm.travelNum, tickets + 5);  // day 1: 5 tickets
  scene.View().onOpen("EverydayDialog");
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible(kSignIn));
  EXPECT_FALSE(scene.Driver().IsVisible(kSignInDouble));
  EXPECT_TRUE(scene.Driver().IsVisible("EverydayDialog/Panel/box/item_1/gou"));
  EXPECT_FALSE(scene.Driver().IsVisible("EverydayDialog/Panel/box/item_2/gou"));

  for (int day = 2; day <= 7; ++day) {
    NextDay(scene);
    scene.View().onOpen("EverydayDialog");
    scene.Seconds(0.5);
    ASSERT_TRUE(scene.Driver().IsVisible(kSignIn)) << day;
    scene.Tap(kSignIn);
    scene.Seconds(0.5);
    EXPECT_EQ(gm.linquDay, day);
  }
  NextDay(scene);
  scene.View().onOpen("EverydayDialog");
  scene.Seconds(0.5);
  EXPECT_FALSE(scene.Driver().IsVisible(kSignIn));
  EXPECT_TRUE(scene.Driver().IsVisible("EverydayDialog/Panel/box/day7/gou"));
}

// The doubled sign-in pays twice, once, and counts the video.
TEST(SignIn, DoubledClaimPaysTwiceOnce) {
  GameScene scene;
  SkippedAds ads;  // after the scene, which resets the settings
  scene.Veteran();
  scene.Open();
  GameManager& gm = scene.gm();
  const int tickets = gm.travelNum;
  const int videos = gm.gkNum;
  scene.View().onOpen("EverydayDialog");
  scene.Seconds(0.5);
  scene.Tap(kSignInDouble);
  scene.Seconds(0.5);
  EXPECT_EQ(gm.linquDay, 1);
  EXPECT_EQ(gm.travelNum, tickets + 10);
  EXPECT_EQ(gm.gkNum, videos + 1);
  // A late second reward event for the same placement pays nothing more.
  auto late = std::make_shared<BaseEventVo>(std::string("everyday"));
  late->valint = 2;
  EventBus::Instance().post(AppEvent::AD_jl, late);
  EXPECT_EQ(gm.travelNum, tickets + 10);
  EXPECT_EQ(gm.linquDay, 1);
}

// Day 7 grants its whole building skin once, plain or doubled: the double never makes it twice.
TEST(SignIn, DaySevenGrantsTheWholeSkinOnceDoubledOrNot) {
  for (bool doubled : {false, true}) {
    GameScene scene;
    SkippedAds ads;
    scene.Veteran();
    scene.gm().linquDay = 6;
    scene.Open();
    GameManager& gm = scene.gm();
    scene.View().onOpen("EverydayDialog");
    scene.Seconds(0.5);
    scene.Tap(doubled ? kSignInDouble : kSignIn);
    scene.Seconds(0.5);
    EXPECT_EQ(gm.linquDay, 7) << doubled;
    auto skin = gm.getGameBuildSkinVoById(1024);
    ASSERT_NE(skin, nullptr) << doubled;
    EXPECT_NE(skin->state, GameBuildSkinVo::kCollecting) << doubled;  // owned, whole
    int copies = 0;
    for (const auto& s : gm.gameBuildSkinVoAry)
      copies += s->buildSkinVo && s->buildSkinVo->id == 1024;
    EXPECT_EQ(copies, 1) << doubled;
  }
}

// A damaged save with a day count above 6 shows every day claimed, never a missing day.
TEST(SignIn, SavedDayAboveSixShowsTheFinishedState) {
  for (int saved : {7, 9}) {
    GameScene scene;
    scene.Veteran();
    scene.gm().linquDay = saved;
    scene.Open();
    scene.View().onOpen("EverydayDialog");
    scene.Seconds(0.5);
    for (int day = 1; day <= 6; ++day)
      EXPECT_TRUE(
          scene.Driver().IsVisible("EverydayDialog/Panel/box/item_" + std::to_string(day) + "/gou"))
          << saved << " day " << day;
    EXPECT_TRUE(scene.Driver().IsVisible("EverydayDialog/Panel/box/day7/gou")) << saved;
    EXPECT_FALSE(scene.Driver().IsVisible(kSignIn)) << saved;
    EXPECT_EQ(scene.Driver().ReadText("EverydayDialog/Panel/box/day7/txt_day"), "第7天");
  }
}

// The 5-minute reward counts down, is claimable at 300 s and reads "已领取" once claimed; a
// session running past midnight starts the new day's count at once.
TEST(OnlineRewards, FiveMinuteRewardCountsDownThenClaims) {
  GameScene scene;
  scene.Veteran();
  // Just before local midnight, so the day turns during the session.
  scene.clock.Set(static_cast<double>(TimeTool::GetTimeDate() + 24 * 3600 - 400));
  scene.Open();
  GameManager& gm = scene.gm();
  gm.zaixianTimeCount = 0;
  scene.View().onOpen("ZaixianDialog");
  scene.Seconds(0.5);
  ZaixianRender* first = OnlineCell(scene, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Look(scene, first), "waiting 05:00");
  EXPECT_EQ(first->txt_name->GetText(), "旅行券");
  const int tickets = gm.travelNum;
  first->onLingqu();  // not due: nothing
  EXPECT_EQ(gm.travelNum, tickets);

  scene.Seconds(300.2);
  EXPECT_GE(gm.zaixianTimeCount, 300);
  EXPECT_EQ(Look(scene, first), "due 领取");
  EXPECT_EQ(Look(scene, OnlineCell(scene, 2)).rfind("waiting 0", 0), 0u) << "the 10-minute row";
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(first->img_btn->GetNode()));
  EXPECT_EQ(gm.travelNum, tickets + 3);
  EXPECT_EQ(Look(scene, first), "claimed");
  scene.Seconds(1.1);  // the next second's refresh keeps it claimed
  EXPECT_EQ(Look(scene, first), "claimed");
  first->onLingqu();
  EXPECT_EQ(gm.travelNum, tickets + 3);

  // Past midnight: a fresh count and nothing claimed; the row waits again.
  scene.clock.Advance(500);
  scene.Seconds(2);
  EXPECT_LE(gm.zaixianTimeCount, 2);
  EXPECT_EQ(gm.getZaixianVo(1), nullptr);
  EXPECT_EQ(Look(scene, first).rfind("waiting 04:5", 0), 0u) << Look(scene, first);
}

// A type-1 reward pays its minutes of the player's gold income.
TEST(OnlineRewards, GoldRewardPaysMinutesOfIncome) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.PlacePet(0, 35);
  GameManager& gm = scene.gm();
  gm.zaixianTimeCount = 15 * 60;
  auto vo = gm.configManager->getZaixianVo(3);
  ASSERT_TRUE(vo && vo->type == 1);
  const int64_t perMinute = gm.getPetMinutesGold(false);
  ASSERT_GT(perMinute, 0);
  scene.View().onOpen("ZaixianDialog");
  scene.Seconds(0.5);
  ZaixianRender* cell = OnlineCell(scene, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->txt_num->GetText(), "x10分钟");
  EXPECT_EQ(cell->txt_name->GetText(), "金币");
  const int64_t gold = gm.gold;
  cell->onLingqu();
  EXPECT_EQ(gm.gold, gold + perMinute * 10);
  EXPECT_EQ(Look(scene, cell), "claimed");
}

// Ten hours away at 500 gold a minute: the 8-hour cap, 144000 plain or 288000 doubled, once.
TEST(OfflineEarnings, TenHoursAwayPaysTheCapPlainOrDoubledOnce) {
  for (bool doubled : {false, true}) {
    GameScene scene;
    SkippedAds ads;
    scene.Veteran();
    scene.Open();
    GameManager& gm = scene.gm();
    scene.EarnFiveHundredAMinute();
    ASSERT_EQ(gm.getPetMinutesGold(false), 500);
    gm.lixianTime = 0;
    gm.heartTime = static_cast<int64_t>(scene.clock.Now());
    scene.clock.Advance(10 * 3600);
    gm.jstl();
    EXPECT_EQ(gm.lixianTime, 28800);
    EXPECT_EQ(gm.lixianGold, 144000);

    scene.View().onOpen("LixianDialog");
    scene.Seconds(0.5);
    EXPECT_NE(scene.Driver().ReadText("LixianDialog/Panel/box/txt_info").find("离线时的收益："),
              std::string::npos);
    const int64_t gold = gm.gold;
    scene.Tap(doubled ? kOfflineDouble : kOffline);
    scene.Seconds(0.5);
    EXPECT_EQ(gm.gold - gold, doubled ? 288000 : 144000) << doubled;
    EXPECT_EQ(gm.lixianGold, 0);
    EXPECT_FALSE(scene.View().tran_lixian->ActiveSelf());
    // A second reward event, or pressing again, pays nothing.
    auto late = std::make_shared<BaseEventVo>(std::string("lixian"));
    late->valint = 2;
    EventBus::Instance().post(AppEvent::AD_jl, late);
    scene.View().onOpen("LixianDialog");
    scene.Seconds(0.5);
    scene.Tap(kOffline);
    scene.Tap(kOfflineDouble);
    EXPECT_EQ(gm.gold - gold, doubled ? 288000 : 144000) << doubled;
    EXPECT_TRUE(scene.Prompted("已领取"));
  }
}

// The online-reward list as a player scrolls it: dragged from a row's claim button or its
// picture, or turned with the mouse wheel, it brings the last rows (90 and 120 minutes) into
// view; a drag that starts on a due claim button claims nothing, a tap on it still claims.
namespace {
constexpr const char* kList = "ZaixianDialog/Panel/box/scrollView_zaixian";

// The row is drawn wholly inside the list's viewport and a press at its button reaches it.
bool FullyInView(GameScene& scene, ZaixianRender* row) {
  if (!row) return false;
  TestDriver& d = scene.Driver();
  const RectF r = d.ScreenRectOf(row->GetNode());
  const RectF view = d.ScreenRectOf(d.Find(std::string(kList) + "/viewport"));
  const bool inside = r.y >= view.y - 1 && r.YMax() <= view.YMax() + 1;
  Node* button = row->img_btn->GetNode();
  EventSystem::Hit hit = d.TopTargetAt(d.ScreenPositionOf(button));
  return inside && hit.node && (hit.node == button || hit.node->IsChildOf(button));
}

struct OnlineList {
  GameScene scene{true};
  OnlineList() {
    scene.Veteran();
    scene.Open();
    scene.gm().zaixianTimeCount = 6 * 60;  // the 5-minute reward is due
    scene.View().onOpen("ZaixianDialog");
    scene.Seconds(0.6);
  }
  ListView& List() { return *scene.Driver().Find(kList)->GetComponent<ListView>(); }
};
}  // namespace

// From a row's button, from a row's picture, and by the wheel: the last rows come into view,
// and the due reward is not claimed by the drag that started on its button.
TEST(OnlineListScroll, DragFromAnyRowOrTheWheelReachesTheLastRows) {
  struct Case {
    const char* what;
    bool fromButton;  // drag from the 5-minute row's claim button, else from its picture
    bool wheel;
  };
  for (const Case& c : {Case{"drag from the claim button", true, false},
                        Case{"drag from the row's picture", false, false},
                        Case{"mouse wheel over the row", false, true}}) {
    SCOPED_TRACE(c.what);
    OnlineList online;
    GameScene& scene = online.scene;
    TestDriver& d = scene.Driver();
    ZaixianRender* first = OnlineCell(scene, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->txt_btn->GetText(), "领取");
    EXPECT_FALSE(FullyInView(scene, OnlineCell(scene, 8)));
    ASSERT_GT(online.List().ScrollRange().y, 100);
    const int tickets = scene.gm().travelNum;

    // The row's picture: its left margin, beside the reward icon.
    const Vector2 from =
        c.fromButton ? d.ScreenPositionOf(first->img_btn->GetNode())
                     : d.ScreenPositionOf(first->GetNode()) + d.DesignDeltaToScreen({-240, -50});
    if (c.wheel) {
      d.Wheel(from, -20);
    } else {
      d.DragBetween(from, from + d.DesignDeltaToScreen({0, -600}), 12);
    }
    scene.Seconds(1);
    EXPECT_NEAR(online.List().NormalizedPosition().y, 0, 0.01) << "not scrolled to the end";
    EXPECT_TRUE(FullyInView(scene, OnlineCell(scene, 7))) << "90 分钟 not reached";
    EXPECT_TRUE(FullyInView(scene, OnlineCell(scene, 8))) << "120 分钟 not reached";
    EXPECT_EQ(d.ReadTextOf(OnlineCell(scene, 8)->txt_jl->GetNode()), "在线120分钟");
    EXPECT_EQ(scene.gm().travelNum, tickets) << "the drag claimed the reward";
    EXPECT_EQ(scene.gm().getZaixianVo(1), nullptr);
  }
}

// A tap that stays put still claims; the scrolled list is drawn with its last rows.
TEST(OnlineListScroll, TapStillClaimsAndTheScrolledListShowsItsEnd) {
  OnlineList online;
  GameScene& scene = online.scene;
  TestDriver& d = scene.Driver();
  const int tickets = scene.gm().travelNum;
  d.TapAt(d.ScreenPositionOf(OnlineCell(scene, 1)->img_btn->GetNode()));
  EXPECT_EQ(scene.gm().travelNum, tickets + 3);
  EXPECT_EQ(Look(scene, OnlineCell(scene, 1)), "claimed");

  d.Wheel(d.ScreenPositionOf(OnlineCell(scene, 2)->GetNode()), -20);
  scene.Seconds(0.5);
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "dialog_online_scrolled.png").string();
  ASSERT_TRUE(d.Screenshot(path));
  const ScreenPixels shot = ScreenPixels::Load(path);
  ExpectParts(scene, shot, "ZaixianDialog", {"", "btn_close"});
  // The 120-minute row's claim button and picture are drawn where they are.
  ZaixianRender* last = OnlineCell(scene, 8);
  ASSERT_TRUE(FullyInView(scene, last));
  Renderer& renderer = *d.GetApp().GetRenderer();
  for (Node* part : {last->img_btn->GetNode(), last->GetNode()})
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *part, renderer, scene.Tree().GetCamera(), 0.3));
}
