// Travel events as a player meets them in role mode: travelling for tickets and working for
// stamina, their chests (owed from the spend on, kept over a restart, opened once), the travel
// log, the first two encounters of a new player and the event list with its expiry.

#include "GameScene.h"
#include "core/config/GkVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameGkVo.h"
#include "core/tools/OwedRewards.h"
#include "engine/ui/Image.h"
#include "game/travel/TrEventRender.h"
#include "game/travel/TravelEventUI.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/widgets/Pingpong.h"

using namespace game_test;

namespace {
constexpr const char* kTravel = "eventUI/btn_quan";
constexpr const char* kWork = "eventUI/btn_tl";
constexpr const char* kOpenChest = "eventUI/btn_xiang";
constexpr const char* kClaim = "TurntableItemDialog/Panel/box/btn_linqu";
constexpr const char* kPopupBox = "TurntableItemDialog/Panel/box";

struct TravelScene : GameScene {
  explicit TravelScene(const std::map<std::string, std::string>* saved = nullptr,
                       bool offscreen = false)
      : GameScene(offscreen, saved) {
    Veteran();
  }
  void EnterRoleMode() {
    Tap("bottomCtn/btn_0");
    Seconds(0.6);
    ASSERT_TRUE(Driver().IsVisible("eventUI/btn_quan"));
  }
  TravelEventUI& Panel() { return *View().eventUI->GetComponent<TravelEventUI>(); }
  bool PopupShown() { return Driver().IsVisible(kPopupBox); }
  void Claim() {
    Seconds(1.2);
    Tap(kClaim);
    Seconds(0.3);
  }
  int Diamonds() const { return GameManager::Instance().zuan; }
  // Open and in role mode, having worked for a chest it has not opened yet.
  void WorkForAChest() {
    Open();
    EnterRoleMode();
    gm().tlNum = 10;
    Tap(kWork);
    Seconds(0.5);
  }
};
}  // namespace

// Three tickets pay for one trip: the chest opens by itself into the reward popup, which pays
// once. With two tickets the trip is refused and nothing is spent.
TEST(Travel, ThreeTicketsPayForATripAndItsChest) {
  for (int tickets : {3, 2}) {
    TravelScene scene;
    scene.gm().travelNum = tickets;
    scene.Open();
    scene.EnterRoleMode();
    const int diamonds = scene.Diamonds();
    scene.Tap(kTravel);
    if (tickets == 2) {
      EXPECT_TRUE(scene.Prompted("旅行券不足"));
      EXPECT_EQ(scene.gm().travelNum, 2);
      EXPECT_FALSE(scene.Panel().yunxing);
      EXPECT_TRUE(TravelEventUI::PendingChest().empty());
      continue;
    }
    EXPECT_EQ(scene.gm().travelNum, 0);
    EXPECT_EQ(TravelEventUI::PendingChest(), TravelEventUI::kTripChest);
    EXPECT_EQ(scene.View().txt_quan->GetText(), "0");
    EXPECT_FALSE(scene.Driver().ReadText("eventUI/log/scrollView_travel/txt_travel").empty());
    scene.Panel().onClickQuan();  // the trip is still running
    EXPECT_TRUE(scene.Prompted("不要走的太匆忙"));
    scene.Seconds(1);
    ASSERT_TRUE(scene.PopupShown());
    EXPECT_FALSE(scene.Panel().yunxing);
    EXPECT_TRUE(TravelEventUI::PendingChest().empty());
    scene.Claim();
    EXPECT_FALSE(scene.PopupShown());
    EXPECT_EQ(scene.gm().travelNum, 0);
    EXPECT_GE(scene.Diamonds(), diamonds);  // the chest's diamonds, when it held some
  }
}

// Six stamina pay for a work shift whose chest waits for its control, which opens it once.
// With five the player is told, the stamina window opens, and nothing is spent.
TEST(Travel, WorkCostsSixStaminaAndItsChestOpensOnce) {
  TravelScene scene;
  scene.Open();
  scene.EnterRoleMode();
  scene.gm().tlNum = 5;
  EventLog tili(GameEvent::open_tili);
  scene.Tap(kWork);
  EXPECT_TRUE(scene.Prompted("体力不足"));
  EXPECT_EQ(tili.Count(), 1);
  scene.Seconds(0.4);
  EXPECT_TRUE(scene.Driver().IsVisible("TiliDialog/Panel/box"));  // the stamina window
  EXPECT_EQ(scene.gm().tlNum, 5);
  scene.Tap("TiliDialog/Panel/box/btn_close");
  scene.Seconds(0.3);
  EXPECT_FALSE(scene.Panel().yunxing);

  scene.gm().tlNum = 6;
  scene.Tap(kWork);
  EXPECT_EQ(scene.gm().tlNum, 0);
  EXPECT_EQ(TravelEventUI::PendingChest(), TravelEventUI::kWorkChest);
  EXPECT_NE(scene.Driver().ReadText("eventUI/log/scrollView_travel/txt_travel").find("打工"),
            std::string::npos);
  scene.Seconds(2);
  EXPECT_FALSE(scene.PopupShown());  // the work chest waits
  EXPECT_TRUE(scene.Driver().IsVisible(kOpenChest));
  EXPECT_TRUE(scene.Driver().IsVisible("eventUI/img_xiang"));
  scene.Tap(kTravel);
  EXPECT_TRUE(scene.Prompted("不要走的太匆忙"));

  scene.Tap(kOpenChest);
  scene.Panel().onOpenBox();  // a second press while it opens does nothing
  scene.Seconds(1);
  ASSERT_TRUE(scene.PopupShown());
  auto* popup = dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->WaitingCount(), 0u);
  scene.Claim();
  EXPECT_FALSE(scene.PopupShown());
  const int diamonds = scene.Diamonds();
  scene.Panel().onOpenBox();  // no chest is owed any more
  scene.Seconds(2);
  EXPECT_FALSE(scene.PopupShown());
  EXPECT_EQ(scene.Diamonds(), diamonds);
  EXPECT_FALSE(scene.Panel().yunxing);
}

// A chest not opened yet is saved with the spend: after a restart it waits in role mode, and
// opening it pays.
TEST(Travel, AnUnopenedChestSurvivesARestart) {
  std::map<std::string, std::string> saved;
  {
    TravelScene scene;
    scene.WorkForAChest();
    saved = scene.SaveFiles();
  }
  TravelScene scene(&saved);
  scene.Open();
  EXPECT_EQ(scene.gm().tlNum, 4);
  EXPECT_EQ(TravelEventUI::PendingChest(), TravelEventUI::kWorkChest);
  scene.EnterRoleMode();
  EXPECT_TRUE(scene.Driver().IsVisible(kOpenChest));
  scene.gm().travelNum = 3;
  scene.Tap(kTravel);  // the owed chest comes first
  EXPECT_TRUE(scene.Prompted("不要走的太匆忙"));
  EXPECT_EQ(scene.gm().travelNum, 3);
  scene.Tap(kOpenChest);
  scene.Seconds(1);
  EXPECT_TRUE(scene.PopupShown());
  EXPECT_TRUE(TravelEventUI::PendingChest().empty());
}

// Leaving role mode while the trip's chest is still opening keeps it owed: back in role mode
// it waits, closed, and opens then.
TEST(Travel, LeavingDuringTheChestKeepsItForTheReturn) {
  TravelScene scene;
  scene.gm().travelNum = 3;
  scene.Open();
  scene.EnterRoleMode();
  scene.Tap(kTravel);
  scene.Frames(2);
  scene.Tap("roleUI/ui/btn_back");
  scene.Seconds(2);
  EXPECT_FALSE(scene.PopupShown());
  EXPECT_EQ(TravelEventUI::PendingChest(), TravelEventUI::kTripChest);
  scene.EnterRoleMode();
  EXPECT_TRUE(scene.Driver().IsVisible(kOpenChest));
  scene.Tap(kOpenChest);
  scene.Seconds(1);
  EXPECT_TRUE(scene.PopupShown());
}

// A new player's first trip meets a tap challenge, the second puzzle level 1001; both are
// offered for an hour and listed. Two trips' lines stand in the log, each closed by the
// hyphen line.
TEST(Travel, TheFirstTwoEncountersAreFixed) {
  TravelScene scene;
  scene.gm().travelNum = 6;
  scene.Open();
  scene.EnterRoleMode();
  const auto now = static_cast<int64_t>(scene.clock.Now());
  scene.Tap(kTravel);
  scene.Seconds(1);
  scene.Claim();
  ASSERT_EQ(scene.gm().gameGkVoAry.size(), 1u);
  EXPECT_EQ(scene.gm().gameGkVoAry[0]->type, GameGkVo::kTap);
  EXPECT_EQ(scene.gm().gameGkVoAry[0]->time, now + 3600);
  EXPECT_TRUE(scene.Panel().img_ts->isPlaying);
  scene.Tap(kTravel);
  scene.Seconds(1);
  scene.Claim();
  ASSERT_EQ(scene.gm().gameGkVoAry.size(), 2u);
  EXPECT_EQ(scene.gm().gameGkVoAry[1]->type, GameGkVo::kPuzzle);
  EXPECT_EQ(scene.gm().gameGkVoAry[1]->gkVo->id, 1001);
  const std::string log = scene.Panel().travelStr;
  const std::string hyphens(49, '-');
  size_t lines = 0;
  for (size_t at = log.find(hyphens); at != std::string::npos; at = log.find(hyphens, at + 1))
    ++lines;
  EXPECT_EQ(lines, 4u);  // two trips and two encounters
  EXPECT_NE(log.find("想让她玩个游戏"), std::string::npos);
  EXPECT_NE(log.find("出了一道题考考她"), std::string::npos);
  EXPECT_NE(log.front(), '\n');
}

// The event list shows each event with its time left; entering one opens its game, an
// expired one says so (its time shows 0, never less) and the list closes either way.
TEST(Travel, TheEventListEntersOrRefusesExpiredEvents) {
  TravelScene scene;
  scene.Open();
  scene.gm().addGameTypeVo(GameGkVo::kWhack, GameGkVo::kOffered);
  scene.gm().addGameGKVo(scene.gm().configManager->GetGkVo(1002), GameGkVo::kOffered);
  scene.EnterRoleMode();
  EventLog games(GameEvent::open_smallgame);
  EventLog puzzles(GameEvent::open_naodong);

  scene.Tap("eventUI/btn_event");
  scene.Seconds(0.5);
  Node* first = scene.Driver().Find("TrEventDialog/Panel/box/scrollView_event/viewport/content");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(scene.Driver().IsVisible("TrEventDialog/Panel/box"));
  std::vector<TrEventRender*> cells;
  for (int i = 0; i < first->ChildCount(); ++i)
    if (auto* cell = first->Child(i)->GetComponent<TrEventRender>();
        cell && first->Child(i)->ActiveSelf())
      cells.push_back(cell);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->txt_cont->GetText(), "云游道人所出游戏");
  EXPECT_EQ(cells[1]->txt_cont->GetText(), "云游道人所出题目");
  EXPECT_EQ(cells[0]->txt_time->GetText(), "01:00:00");
  EXPECT_EQ(cells[0]->img_icon->SpriteName(), "event_2");
  scene.clock.Advance(1);
  scene.Seconds(1.1);
  EXPECT_EQ(cells[0]->txt_time->GetText(), "59:59");
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(cells[1]->GetNode()->Find("btn_enter")));
  EXPECT_EQ(puzzles.payloads, std::vector<int>{1002});
  scene.Seconds(0.3);
  EXPECT_FALSE(scene.Driver().IsVisible("TrEventDialog/Panel/box"));

  scene.Tap("eventUI/btn_event");
  scene.Seconds(0.5);
  scene.clock.Advance(3601);
  scene.Seconds(1.1);
  EXPECT_EQ(cells[0]->txt_time->GetText(), "00:00");
  cells[0]->onClickEnter();
  EXPECT_TRUE(scene.Prompted("事件已过期"));
  EXPECT_EQ(games.Count(), 0);
  scene.Seconds(0.3);
  EXPECT_FALSE(scene.Driver().IsVisible("TrEventDialog/Panel/box"));
}

// The tutorial moves on with the trip: closing the chest's reward at step 5 shows step 6,
// and the way home at step 6 shows step 7.
TEST(Travel, TheTutorialFollowsTheFirstTrip) {
  TravelScene scene;
  scene.gm().travelNum = 3;
  scene.gm().ydIndex = 5;
  scene.Open();
  scene.EnterRoleMode();
  scene.Tap(kTravel);
  scene.Seconds(1);
  scene.Claim();
  EXPECT_EQ(scene.gm().ydIndex, 6);
  scene.Tap("roleUI/ui/btn_back");
  scene.Seconds(0.3);
  EXPECT_FALSE(scene.View().IsRoleMode());
  EXPECT_EQ(scene.gm().ydIndex, 7);
}

// The chest holds food (with skin fragments) only for a player with four nests or more;
// otherwise diamonds and fragments; a pet box may come on top.
TEST(Travel, TheChestHoldsFoodOnlyFromFourNests) {
  for (int nests : {3, 4}) {
    TravelScene scene;
    scene.Open();
    for (int i = 0; i < nests; ++i) scene.Unlock(i);
    scene.random.Push(0);  // the food draw hits; every later draw takes its lowest value
    const std::vector<ChildParamVo> list = TravelEventUI::ChestReward();
    ASSERT_FALSE(list.empty());
    bool food = false, skins = false, box = false;
    for (const ChildParamVo& reward : list) {
      food |= reward.type == "food";
      skins |= reward.type == "buildskin";
      box |= reward.type == "petbox";
    }
    EXPECT_EQ(food, nests == 4) << nests;
    EXPECT_TRUE(skins);
    EXPECT_TRUE(box);
    if (nests == 3) {
      EXPECT_EQ(list[0].type, "zuan");
      EXPECT_EQ(list[0].paramLong, 6);  // the richer diamond range, at its lowest
    }
  }
}

// Killed while the opened chest's reward popup is still up: the next start pays that reward,
// once, and no chest is owed any more.
TEST(Travel, AKillBeforeTheChestPopupClosesPaysItOnTheNextStart) {
  std::map<std::string, std::string> saved;
  int64_t owedZuan = 0;
  int zuan = 0;
  {
    TravelScene scene;
    scene.WorkForAChest();
    zuan = scene.Diamonds();
    scene.Tap(kOpenChest);
    scene.Seconds(1);
    ASSERT_TRUE(scene.PopupShown());
    ASSERT_EQ(scene.gm().jiangliOwed.size(), 1u);
    for (const auto& reward : OwedRewards(scene.gm().jiangliOwed[0]))
      if (reward.type == "zuan") owedZuan += reward.paramLong;
    saved = scene.SaveFiles();  // killed here
  }
  ASSERT_GT(owedZuan, 0);
  TravelScene scene(&saved);
  EXPECT_EQ(scene.Diamonds() - zuan, owedZuan);
  EXPECT_TRUE(TravelEventUI::PendingChest().empty());
  EXPECT_TRUE(scene.gm().jiangliOwed.empty());
  scene.Frames(1);
  const auto files = scene.SaveFiles();
  TravelScene again(&files);
  EXPECT_EQ(again.Diamonds() - zuan, owedZuan);
}
