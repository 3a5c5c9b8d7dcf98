// Fishing as a player meets it: casts, bites, the marker and its zone, catches, the end of the
// game and its reward, and what closing the game does.
#include <gtest/gtest.h>

#include <array>

#include "MiniGameFixture.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/FishVo.h"
#include "core/state/GameChengjiuVo.h"
#include "core/state/GameGkVo.h"
#include "core/tools/GameConst.h"
#include "engine/ui/Image.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "ui/dialogs/InfoDialog.h"

namespace {

// Drives the fishing dialog through real taps and stepped frames, then reads the result from the
// dialog's fields, the texts on screen, the player's state and the recorders. Most tests first fix
// the draws for chosen ranges, then open a game, wait until a bite can be reeled, and tap. The
// fixed values must be in place before the draw they steer: the bite's kind comes from [1, 5), the
// outcome from [0, 106) outside the zone and [0, 85) inside it. Outcomes fill a range in order,
// misses first and quality 4 last, so 0 is a miss and the top value the best catch.
constexpr const char* kStart = "DiaoyuDialog/Panel/box/btn_start";
constexpr const char* kReel = "DiaoyuDialog/Panel/box/tran_caozuo/btn_diaoyu";
constexpr const char* kClose = "DiaoyuDialog/Panel/box/btn_close";

class Fishing : public MiniGameTest {
 public:
  DiaoyuDialog* OpenFishing() {
    DiaoyuDialog* d = Open<DiaoyuDialog>(3);
    // EXPECT, not ASSERT: a fatal assertion needs a function that returns void, and this one
    // returns the dialog.
    EXPECT_NE(d, nullptr);
    return d;
  }
  // Starts a game and waits for the first bite.
  DiaoyuDialog* StartAndWaitForBite() {
    DiaoyuDialog* d = OpenFishing();
    EXPECT_TRUE(Driver().Tap(kStart));
    EXPECT_TRUE(Until([&] { return d->CanReel(); }));
    return d;
  }
  // Closes the info dialog after a catch as the player does: a tap beside it.
  void DismissInfo() {
    // A failed ASSERT here leaves only this helper; the calling test goes on to its next line.
    ASSERT_TRUE(Until([&] {
      auto* info = SceneTool::GetInfoDialog();
      return info && info->isShow();
    }));
    scene->Seconds(0.4f);
    Driver().TapAt({20, 20});
    scene->Frames(1);
  }
  // Plays a whole game, reeling at each bite; a catch's info dialog is dismissed.
  void PlayFiveCasts(DiaoyuDialog* d) {
    for (int cast = 0; cast < DiaoyuDialog::kCasts; ++cast) {
      ASSERT_TRUE(Until([&] { return d->CanReel(); })) << "cast " << cast;
      Driver().Tap(kReel);
      // A reel leads to one of three states: a catch shows its info dialog, a miss leads to the
      // next bite, and a miss on the last cast leads to the reward popup. Waiting for just one of
      // them would time out on the others.
      ASSERT_TRUE(Until([&] {
        auto* info = SceneTool::GetInfoDialog();
        return (info && info->isShow()) || d->CanReel() || PopupShown();
      }));
      // The info dialog has to go before the next bite is awaited. After a catch on the last cast
      // the loop ends here, and the caller waits for the popup itself.
      if (auto* info = SceneTool::GetInfoDialog(); info && info->isShow()) DismissInfo();
    }
  }
};

// Chances of each outcome (miss, qualities 1-4) out of the draw range, by bite kind and zone.
struct OddsCase {
  int biteType;
  bool inZone;
  // The index is the outcome, 0 for a miss, and the weights add up to range: 40+45+15+5+1 = 106
  // outside, 15+49+19+2+0 = 85 inside for kinds 1 and 2.
  std::array<int, 5> weights;
  int range;
};

TEST_F(Fishing, OutcomeOddsFollowTheWeightsInAndOutOfTheZone) {
  const std::vector<OddsCase> table = {
      {1, false, {40, 45, 15, 5, 1}, 106}, {2, false, {40, 45, 15, 5, 1}, 106},
      {3, false, {40, 45, 15, 5, 1}, 106}, {4, false, {40, 45, 15, 5, 1}, 106},
      {1, true, {15, 49, 19, 2, 0}, 85},   {2, true, {15, 49, 19, 2, 0}, 85},
      {3, true, {15, 45, 15, 9, 1}, 85},   {4, true, {15, 45, 15, 5, 5}, 85},
  };
  SeededRandom seeded(99);
  // The odds need a plain seeded source, so the fixture's one is swapped out. The new one is a
  // local of this test.
  Random::Set(&seeded);
  constexpr int kDraws = 40000;
  for (const OddsCase& c : table) {
    SCOPED_TRACE(testing::Message() << "kind " << c.biteType << (c.inZone ? " in" : " out"));
    std::array<int, 5> seen{};
    for (int i = 0; i < kDraws; ++i)
      ++seen[DiaoyuDialog::DrawOutcome(c.biteType, c.inZone, {40, 45, 15, 5, 1})];
    for (int k = 0; k < 5; ++k) {
      const double p = static_cast<double>(c.weights[k]) / c.range;
      // Standard deviation of a binomial count; five of them make a chance failure very unlikely.
      // For a miss outside the zone p = 40/106, so about 15094 of 40000 draws are expected, sigma
      // is about 97 and the tolerance about 486. A weight of 0 gives sigma 0, and the + 1 then
      // still lets a single draw through.
      const double sigma = std::sqrt(kDraws * p * (1 - p));
      EXPECT_NEAR(seen[k], kDraws * p, 5 * sigma + 1) << "outcome " << k;
    }
  }
  // Put back before the local source goes out of scope, so that the global pointer does not
  // outlive it. The loops above use only EXPECT, so a failed check cannot skip this line.
  Random::Set(&random);
}

TEST_F(Fishing, ZoneWidthAndMarkerSpeedFollowTheBiteKind) {
  EXPECT_EQ(DiaoyuDialog::ZoneWidth(1), 120);
  EXPECT_EQ(DiaoyuDialog::ZoneWidth(3), 120);
  EXPECT_EQ(DiaoyuDialog::ZoneWidth(4), 45);

  DiaoyuDialog* d = StartAndWaitForBite();
  // Indexed by the bite's kind, which starts at 1; the first entry is a filler. The kind is not
  // fixed here, so the fixture's seed decides which speed is checked.
  const float speeds[] = {0, 12, 12, 13.5f, 18};
  const float speed = speeds[d->type];
  EXPECT_EQ(d->tran_hk->Size().x, DiaoyuDialog::ZoneWidth(d->type));
  EXPECT_TRUE(Driver().IsVisible("tran_caozuo/btn_diaoyu"));
  // The marker moves a fixed step a frame, to the right first, and turns at ±170.
  float x = d->huakuai->AnchoredPosition().x;
  int dir = 1, turns = 0;
  for (int frame = 0; frame < 120; ++frame) {
    scene->Frames(1);
    const float now = d->huakuai->AnchoredPosition().x;
    // The step is not cut short at the limit: the frame that passes ±170 still moves the full
    // distance, and only the next one goes the other way. That is why dir changes after this
    // check.
    ASSERT_NEAR(now - x, dir * speed, 1e-3) << "frame " << frame;
    if (now >= 170 && dir == 1)
      dir = -1, ++turns;
    else if (now <= -170 && dir == -1)
      dir = 1, ++turns;
    x = now;
  }
  // Even the slowest marker covers 120 × 12 = 1440 units, while one sweep between the turns takes
  // less than 370, so two turns always fit.
  EXPECT_GE(turns, 2);
  // The edge markers stand on the zone's edges.
  const float scale = scene->GetCamera().CanvasToWorldScale();
  // Size is in canvas units and the positions are in world units, hence the scale.
  EXPECT_NEAR(d->tran_right->WorldPosition().x - d->tran_left->WorldPosition().x,
              d->tran_hk->Size().x * scale, 1e-3);
}

// In the zone the draw runs over 85, outside over 106: fixed so that inside catches and
// outside misses, the picture tells where the marker stopped.
TEST_F(Fishing, ReelingExactlyOnAZoneEdgeCountsAsInside) {
  // 84 is the last value of the range and lies past the 15 misses for every kind, so it is a catch
  // whatever bites; which quality it gives depends on the kind.
  random.fixed[{0, 85}] = 84;
  random.fixed[{0, 106}] = 0;
  struct Stop {
    const char* where;
    float offset;  // from the zone's edge, outwards
    bool inside;
  };
  for (const Stop& stop : std::vector<Stop>{{"left edge", 0, true},
                                            {"right edge", 0, true},
                                            {"just left of it", 1, false},
                                            {"just right of it", 1, false}}) {
    SCOPED_TRACE(stop.where);
    DiaoyuDialog* d = StartAndWaitForBite();
    const bool left = std::string(stop.where).find("left") != std::string::npos;
    const float half = d->tran_hk->Size().x / 2;
    const float centre = d->tran_hk->AnchoredPosition().x;
    const float at = left ? centre - half - stop.offset : centre + half + stop.offset;
    // The reel counts on the release, one marker step after the press.
    d->huakuai->SetAnchoredPosition({at - d->moveDirt.x * d->moveSp, 0});
    Driver().Tap(kReel);
    ASSERT_EQ(d->huakuai->AnchoredPosition().x, at);
    EXPECT_EQ(d->img_succ->SpriteName(),
              stop.inside ? DiaoyuDialog::kCatchPicture : DiaoyuDialog::kMissPicture);
    // Closes directly, since the close button would ask first in the middle of a game. Each stop
    // then starts from a new game and a new bite.
    d->CloseNow();
    scene->Seconds(0.3f);
  }
}

TEST_F(Fishing, ADoubleTapOnTheReelUsesOneCast) {
  DiaoyuDialog* d = StartAndWaitForBite();
  EXPECT_EQ(Driver().ReadText("txt_time"), "5");
  Driver().Tap(kReel);
  Driver().Tap(kReel);
  Driver().Tap(kReel);
  // Only the first tap finds a bite to reel, so the count drops from 5 to 4 and the other two
  // change nothing.
  EXPECT_EQ(d->num, 4);
  EXPECT_EQ(Driver().ReadText("txt_time"), "4");
  EXPECT_EQ(d->moveSp, 0) << "the marker stopped";
}

TEST_F(Fishing, FiveQualityFourCatchesScore1000AndPay40DiamondsOnce) {
  // The kind must be fixed as well: inside the zone kinds 1 and 2 have weight 0 for quality 4, and
  // a draw of 84 would give them quality 3. For kind 4 the values 80 to 84 are quality 4; outside,
  // only 105 is.
  random.fixed[{1, 5}] = 4;      // every bite of kind 4
  random.fixed[{0, 106}] = 105;  // every reel, out of the zone or in it, draws quality 4
  random.fixed[{0, 85}] = 84;
  gm().gameGkVoAry.push_back(std::make_shared<GameGkVo>());
  gm().gameGkVoAry.back()->type = GameGkVo::kFishing;
  DiaoyuDialog* d = OpenFishing();
  Driver().Tap(kStart);
  EXPECT_TRUE(gm().gameGkVoAry.empty()) << "the offered entry is used when the game starts";
  PlayFiveCasts(d);
  ASSERT_TRUE(Until([&] { return PopupShown(); }));
  // Five catches of quality 4 at 200 points each.
  EXPECT_EQ(d->score, 1000);
  EXPECT_EQ(Driver().ReadText("txt_score"), "1000");
  EXPECT_EQ(gm().gameMinGameVo->dyHighScore, 1000);
  EXPECT_EQ(Driver().ReadText("txt_maxscore"), "最高分：1000");
  EXPECT_EQ(store->Count("saveMinGameData"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/shui"), 5);
  // Not 5, because the same fish can be caught again and a known fish adds no new entry.
  EXPECT_GE(gm().gameFishVoAry.size(), 1u);
  for (const auto& fish : gm().gameFishVoAry) EXPECT_EQ(fish->fishVo->type, 4);

  const std::vector<ChildParamVo> list = PopupList();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().type, "zuan");
  EXPECT_EQ(list.front().paramLong, 40);
  EXPECT_EQ(list.back().type, "petbox");
  EXPECT_GT(Amount(list, "buildskin"), 0);

  const int zuan = gm().zuan;
  // The popup's buttons ignore taps during their first second, so an earlier tap would claim
  // nothing.
  scene->Seconds(1.2f);
  Driver().Tap(kClaim);
  EXPECT_EQ(gm().zuan, zuan + 40);
  EXPECT_FALSE(d->isShow()) << "claiming the reward closes the game";
  // Leaves time for a late second payment or a second end of the game to show up.
  scene->Seconds(5);
  EXPECT_EQ(gm().zuan, zuan + 40);
  EXPECT_EQ(store->Count("saveMinGameData"), 1) << "the game ended once";
}

TEST_F(Fishing, FiveMissesPayNoDiamondsButStillFragmentsAndABox) {
  random.fixed[{0, 106}] = 0;
  random.fixed[{0, 85}] = 0;
  DiaoyuDialog* d = OpenFishing();
  Driver().Tap(kStart);
  PlayFiveCasts(d);
  ASSERT_TRUE(Until([&] { return PopupShown(); }));
  const std::vector<ChildParamVo> list = PopupList();
  EXPECT_EQ(list.front().type, "zuan");
  // The diamond entry stays at the head of the list even when its amount is 0.
  EXPECT_EQ(list.front().paramLong, 0);
  EXPECT_GT(Amount(list, "buildskin"), 0);
  EXPECT_EQ(Amount(list, "petbox"), 1);
  EXPECT_EQ(d->score, 0);
  EXPECT_TRUE(gm().gameFishVoAry.empty());
}

TEST_F(Fishing, ACatchShowsTheFishAndANewFishAdvancesTheCollection) {
  // The first value past the misses: 40 of them outside the zone, 15 inside. The catch is quality
  // 1 wherever the marker stops.
  random.fixed[{0, 106}] = 40;  // quality 1
  random.fixed[{0, 85}] = 15;
  DiaoyuDialog* d = StartAndWaitForBite();
  Driver().Tap(kReel);
  ASSERT_TRUE(Until([&] {
    auto* info = SceneTool::GetInfoDialog();
    return info && info->isShow();
  }));
  ASSERT_EQ(gm().gameFishVoAry.size(), 1u);
  const auto& fish = gm().gameFishVoAry.front()->fishVo;
  EXPECT_EQ(fish->type, 1);
  EXPECT_EQ(Driver().ReadText("InfoDialog/Panel/box/title_bg/txt_title"), "收获");
  EXPECT_EQ(Driver().ReadText("InfoDialog/Panel/box/txt_cont"), fish->sname);
  EXPECT_EQ(store->Count("saveFishData"), 1);
  EXPECT_EQ(d->score, 0) << "the score counts when the player has seen the fish";
  DismissInfo();
  EXPECT_EQ(d->score, 50);
  EXPECT_FALSE(Driver().IsVisible("tran_caozuo"));
}

TEST_F(Fishing, TappingTheReelOverAndOverStillMakesFiveCastsAndOneEnd) {
  random.fixed[{0, 106}] = 0;  // misses: no info dialog in between
  random.fixed[{0, 85}] = 0;
  DiaoyuDialog* d = OpenFishing();
  Driver().Tap(kStart);
  int bites = 0;
  // The limit of 10 bites ends the loop if the casts never run out, and the count below then
  // reports it.
  while (!PopupShown() && bites < 10) {
    ASSERT_TRUE(Until([&] { return d->CanReel() || PopupShown(); }));
    if (PopupShown()) break;
    ++bites;
    // The first tap reels; the three after it must not use up a cast or end the game again.
    for (int i = 0; i < 4; ++i) Driver().Tap(kReel);
  }
  EXPECT_EQ(bites, 5);
  EXPECT_EQ(d->num, 0);
  scene->Seconds(5);
  EXPECT_EQ(store->Count("saveMinGameData"), 1);
  EXPECT_EQ(Popup()->WaitingCount(), 0u) << "one reward list, not one per extra tap";
}

TEST_F(Fishing, OnlyANewKindOfFishAdvancesTheCollectionAchievement) {
  random.fixed[{0, 106}] = 40;  // quality 1 …
  random.fixed[{0, 85}] = 15;
  random.fixed[{0, 5}] = 0;  // … always the same fish
  auto achievement = std::make_shared<GameChengjiuVo>();
  // The achievement gets a clone of the configured row, so the configuration's own row is not
  // shared with it.
  for (const auto& row : gm().configManager->getChengjiuVoAry())
    if (row->type == GameConst::cj_7) achievement->chengjiuVo = row->clone();
  ASSERT_NE(achievement->chengjiuVo, nullptr);
  gm().gameChengjiuVoAry.push_back(achievement);
  DiaoyuDialog* d = StartAndWaitForBite();
  for (int cast = 0; cast < 2; ++cast) {
    ASSERT_TRUE(Until([&] { return d->CanReel(); }));
    Driver().Tap(kReel);
    DismissInfo();
    // The first catch raises the count to 1, and the second, of the same fish, leaves it there.
    EXPECT_EQ(achievement->num, 1) << "cast " << cast;
  }
  EXPECT_EQ(gm().gameFishVoAry.size(), 1u);
  EXPECT_EQ(d->score, 100) << "the known fish still scores";
}

// A confirmed close in the middle of a game abandons it: nothing arrives after, nothing pays.
TEST_F(Fishing, ClosingMidGamePaysNothing) {
  random.fixed[{0, 106}] = 105;
  random.fixed[{0, 85}] = 84;
  DiaoyuDialog* d = StartAndWaitForBite();
  Driver().Tap(kReel);  // a catch is on its way
  Driver().Tap(kClose);
  EXPECT_TRUE(d->isShow()) << "a game in progress asks first";
  scene->Seconds(0.4f);
  EXPECT_EQ(Driver().ReadText("AlertDialog/Panel/box/txt_info"), "还在游戏中，是否关闭界面");
  EXPECT_TRUE(Driver().Tap(kAlertOk));
  EXPECT_FALSE(d->isShow());
  const int zuan = gm().zuan;
  // Long enough for the pending catch, further bites or a reward to arrive if the closed game were
  // still running.
  scene->Seconds(30);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(gm().zuan, zuan);
  EXPECT_EQ(gm().gameMinGameVo->dyHighScore, 0);
  EXPECT_EQ(store->Count("saveMinGameData"), 0);
  auto* info = SceneTool::GetInfoDialog();
  // The info dialog may never have been created in this test, so null counts as not shown.
  EXPECT_TRUE(!info || !info->isShow()) << "the catch of the abandoned game is not shown";

  // Opened again, it starts a fresh game.
  d = OpenFishing();
  EXPECT_TRUE(Driver().IsVisible(kStart));
  EXPECT_EQ(Driver().ReadText("txt_time"), "5");
  EXPECT_EQ(Driver().ReadText("txt_score"), "0");
}

TEST_F(Fishing, BetweenGamesTheCloseButtonClosesAtOnce) {
  DiaoyuDialog* d = OpenFishing();
  // No game has been started, so there is nothing to abandon and no question is asked.
  Driver().Tap(kClose);
  EXPECT_FALSE(d->isShow());
}

TEST_F(Fishing, TheDoubledRewardIsReportedOnlyWithAServer) {
  random.fixed[{0, 106}] = 0;
  random.fixed[{0, 85}] = 0;
  GameManager::isDebug = true;  // videos skipped
  for (const char* server : {"", "http://127.0.0.1:9/"}) {
    SCOPED_TRACE(server);
    // A static, like isDebug above; TearDown resets both, so neither reaches the next test.
    GameManager::dadianurl = server;
    // Both passes share one recorder, so the second must not see events from the first.
    analytics.events.clear();
    DiaoyuDialog* d = OpenFishing();
    Driver().Tap(kStart);
    PlayFiveCasts(d);
    ASSERT_TRUE(Until([&] { return PopupShown(); }));
    scene->Seconds(1.2f);
    Driver().Tap("TurntableItemDialog/Panel/box/btn_double");
    EXPECT_FALSE(d->isShow());
    // Compares the whole list, so any other event recorded during the game fails the test too.
    EXPECT_EQ(analytics.events, std::string(server).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{"diaoyu_3"});
  }
}

}  // namespace
