// Pet food and auto-collect as a player meets them: the food dialog's three kinds fed,
// extended and replaced, the boost across a restart, the bonus in the income shown and
// earned, and the auto-collect video with the collecting that follows.

#include "GameScene.h"
#include "core/config/PetVo.h"
#include "core/events/GameEvent.h"
#include "services/ads/ADTool.h"
#include "ui/dialogs/AlertDialog.h"

using namespace game_test;

namespace {
constexpr const char* kOk = "AlertDialog/Panel/box/ctn/btn_ok";
constexpr const char* kCancel = "AlertDialog/Panel/box/ctn/btn_cancel";

std::string Item(int k, const std::string& part) {
  return "FoodDialog/Panel/box/item_" + std::to_string(k) + "/" + part;
}

int64_t Now(GameScene& scene) { return static_cast<int64_t>(scene.clock.Now()); }

void OpenFood(GameScene& scene) {
  scene.View().onOpen("FoodDialog");
  scene.Seconds(0.5);
}

// Rewarded videos granted at once (debug), as on a build without an ad network.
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

// A nested pet whose gold per minute before food is exactly `g` (a flat trait fills up).
std::shared_ptr<GamePetVo> PetEarning(GameScene& scene, int nest, int g) {
  auto pet = scene.PlacePet(nest, 1);
  auto skill = std::make_shared<GameSkillVo>();
  skill->skillVo = scene.gm().configManager->GetSkillVoBy(1);  // flat gold per minute
  skill->skillval = g - pet->petVo->produce;
  pet->skillMap["skill_1"] = skill;
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), g);
  return pet;
}
}  // namespace

// Kind 2 fed twice: six minutes at 30 %; the stock counts down, the button of the running
// kind feeds more, and with no stock left the dialog says so and changes nothing.
TEST(FoodDialog, FeedingTheSameKindTwiceGivesSixMinutes) {
  GameScene scene;
  scene.Veteran();
  scene.gm().petFoodNumAry = {0, 0, 2};
  scene.Open();
  OpenFood(scene);
  TestDriver& d = scene.Driver();
  EXPECT_EQ(d.ReadText(Item(2, "txt_info")), "宠物所有收益提高30%,持续3分钟");
  EXPECT_EQ(d.ReadText(Item(1, "txt_info")), "宠物所有收益提高15%,持续3分钟");
  EXPECT_EQ(d.ReadText(Item(2, "txt_num")), "x2");
  EXPECT_FALSE(d.IsVisible(Item(2, "btn")));

  const int64_t start = Now(scene);
  scene.Tap(Item(2, "btn_gk"));
  EXPECT_TRUE(scene.Prompted("投喂成功"));
  EXPECT_EQ(scene.gm().foodIndex, 3);
  EXPECT_FLOAT_EQ(scene.gm().foodbs, 0.3f);
  EXPECT_EQ(scene.gm().foodTime, start + 180);
  EXPECT_EQ(d.ReadText(Item(2, "txt_num")), "x1");
  EXPECT_TRUE(d.IsVisible(Item(2, "btn")));
  EXPECT_FALSE(d.IsVisible(Item(2, "btn_gk")));

  scene.clock.Advance(20);
  scene.Tap(Item(2, "btn"));
  EXPECT_EQ(scene.gm().foodTime, start + 360);  // added to the end, not to now
  EXPECT_EQ(d.ReadText(Item(2, "txt_num")), "x0");
  scene.Seconds(1.05);
  EXPECT_EQ(scene.View().txt_food->GetText(), "05:40");

  scene.Tap(Item(2, "btn"));
  EXPECT_TRUE(scene.Prompted("宠粮不足"));
  EXPECT_EQ(scene.gm().foodTime, start + 360);
  EXPECT_EQ(scene.gm().petFoodNumAry[2], 0);
  scene.Tap(Item(0, "btn_gk"));
  EXPECT_EQ(scene.gm().foodIndex, 3);
}

// Kind 0 running, kind 1 asked for: declining keeps kind 0; confirming starts a fresh three
// minutes at 15 %, the rest of kind 0 lost and not refunded, and the stock shown is the new
// one at once.
TEST(FoodDialog, ReplacingAKindStartsAFreshPeriodAfterConfirmation) {
  GameScene scene;
  scene.Veteran();
  scene.gm().petFoodNumAry = {1, 2, 0};
  scene.Open();
  OpenFood(scene);
  TestDriver& d = scene.Driver();
  scene.Tap(Item(0, "btn_gk"));
  const int64_t firstEnd = scene.gm().foodTime;
  scene.clock.Advance(60);
  scene.Seconds(0.3);

  scene.Tap(Item(1, "btn_gk"));
  scene.Seconds(0.5);
  AlertDialog* alert = SceneTool::GetAlertDialog();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->txt_info->GetText(),
            "已经开启一个，是否覆盖\n消耗1份宠物粮食，当前加成的剩余时间作废");
  EXPECT_TRUE(d.IsVisible(kCancel)) << "a way out";
  scene.Tap(kCancel);
  scene.Seconds(0.3);
  EXPECT_EQ(scene.gm().foodIndex, 1);
  EXPECT_EQ(scene.gm().foodTime, firstEnd);
  EXPECT_EQ(scene.gm().petFoodNumAry[1], 2);

  scene.Tap(Item(1, "btn_gk"));
  scene.Seconds(0.5);
  scene.Tap(kOk);
  scene.Seconds(0.3);
  EXPECT_EQ(scene.gm().foodIndex, 2);
  EXPECT_FLOAT_EQ(scene.gm().foodbs, 0.15f);
  EXPECT_EQ(scene.gm().foodTime, Now(scene) + 180);
  EXPECT_EQ(scene.gm().petFoodNumAry, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(d.ReadText(Item(1, "txt_num")), "x1");
  EXPECT_EQ(d.ReadText(Item(0, "txt_num")), "x0");
  EXPECT_TRUE(d.IsVisible(Item(1, "btn")));
  EXPECT_FALSE(d.IsVisible(Item(0, "btn")));
  EXPECT_TRUE(d.IsVisible(Item(0, "btn_gk")));
}

// A portion fed before the game closed that ran out while it was closed: the first tick of
// the next run shows "宠物粮食" and the income has no bonus any more.
TEST(FoodDialog, FoodThatEndedWhileClosedIsClearedAtTheFirstTick) {
  std::map<std::string, std::string> saved;
  {
    GameScene scene;
    scene.Veteran();
    scene.gm().petFoodNumAry = {0, 1, 0};
    scene.Open();
    OpenFood(scene);
    scene.Tap(Item(1, "btn_gk"));
    scene.Seconds(1.05);
    EXPECT_EQ(scene.View().txt_food->GetText(), "03:00");
    saved = scene.SaveFiles();
  }
  GameScene later(false, &saved);
  EXPECT_EQ(later.gm().foodIndex, 2);
  later.clock.Advance(600);
  later.Open();
  EXPECT_EQ(later.View().txt_food->GetText(), "宠物粮食");
  EXPECT_EQ(later.gm().foodTime, 0);
  EXPECT_EQ(later.gm().foodbs, 0);
  EXPECT_EQ(later.gm().foodIndex, 0);
}

// The bonus is paid in full: G x (100 + p) / 100 in whole numbers, where a float factor
// gave 116 for 30 % of 90. It shows in the main view's gold per minute and in what a nest
// earns in a minute.
TEST(FoodBonus, WholePercentOfTheGoldPerMinute) {
  struct Case {
    int g;
    float foodbs;
    int boosted;
  };
  for (const Case c : {Case{90, 0.3f, 117}, Case{70, 0.1f, 77}, Case{60, 0.15f, 69},
                       Case{33, 0.15f, 37}, Case{100, 0.3f, 130}}) {
    SCOPED_TRACE(c.g);
    GameScene scene;
    scene.Veteran();
    scene.Open();
    auto pet = PetEarning(scene, 0, c.g);
    scene.gm().foodbs = c.foodbs;
    EXPECT_EQ(pet->GetGoldMinutes(true, 1), c.boosted);
    EventBus::Instance().post(GameEvent::update_secondgold);
    EXPECT_EQ(scene.View().txt_sp->GetText(), std::to_string(c.boosted) + "/分  <color=#238E23>" +
                                                  std::to_string(c.boosted - c.g) + "/分</color>");
  }
}

// A nest earns its tick's share of the boosted gold per minute: 39 of 117 in a 20-second
// tick (the float factor made it 116, and 38).
TEST(FoodBonus, ANestEarnsTheBoostedGold) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = PetEarning(scene, 0, 90);
  scene.gm().foodbs = 0.3f;
  scene.gm().foodTime = Now(scene) + 3600;
  scene.gm().foodIndex = 3;
  const std::string key = "pet_" + std::to_string(pet->id);
  scene.gm().petGoldMap.erase(key);
  for (int i = 0; i < 8; ++i) scene.random.Push(1);  // the 20-second interval after each tick
  Wo& nest = scene.Nest(0);
  int64_t expected = 0;
  for (int i = 0; i < 4; ++i) {
    scene.Seconds(nest.ranTime + 0.02);
    expected += 117 * nest.ranTime / 60;  // a tick pays for the interval it draws
  }
  EXPECT_EQ(nest.ranTime, 20);
  EXPECT_EQ(scene.gm().petGoldMap[key], expected);
}

// The auto-collect video: three minutes in which every nest is emptied every two seconds,
// the button counting down; at the first tick after the end it stops. Opening it meanwhile
// only says it is running.
TEST(ZidongDialog, VideoCollectsEveryTwoSecondsForThreeMinutes) {
  GameScene scene;
  SkippedAds ads;
  scene.Veteran();
  scene.Open();
  auto pet = PetEarning(scene, 0, 60);
  const std::string key = "pet_" + std::to_string(pet->id);
  const int videos = scene.gm().gkNum;
  scene.View().onOpen("ZidongDialog");
  scene.Seconds(0.5);
  const int64_t start = Now(scene);
  scene.Tap("ZidongDialog/Panel/box/btn_gk");
  scene.Seconds(0.3);
  EXPECT_EQ(scene.gm().zidongTime, start + 180);
  EXPECT_EQ(scene.gm().gkNum, videos + 1);
  EXPECT_EQ(scene.gm().zidonguse, "YES");
  EXPECT_FALSE(BaseDialog::isViewAllShow());
  scene.View().onOpen("ZidongDialog");
  EXPECT_TRUE(scene.Prompted("正在执行中"));

  // Game time and the clock move together, a second at a time.
  auto play = [&](int seconds) {
    for (int i = 0; i < seconds; ++i) {
      scene.clock.Advance(1);
      scene.Seconds(1);
    }
  };
  play(100);
  scene.gm().petGoldMap[key] = 40;
  const int64_t gold = scene.gm().gold;
  play(2);
  EXPECT_LT(scene.gm().petGoldMap[key], 40);  // collected (what the nest made since may wait)
  EXPECT_GE(scene.gm().gold, gold + 40);
  EXPECT_NE(scene.View().txt_zidong->GetText(), "自动收集");

  play(80);  // past the end
  EXPECT_EQ(scene.gm().zidongTime, 0);
  EXPECT_EQ(scene.View().txt_zidong->GetText(), "自动收集");
  scene.gm().petGoldMap[key] = 40;
  play(6);
  EXPECT_GE(scene.gm().petGoldMap[key], 40);  // left waiting on the nest
}
