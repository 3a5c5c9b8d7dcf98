// Nests earn on their own rhythm, the bubble shows what waits, collecting moves it into the
// purse (whole diamonds and tickets only), and a nest pet is the pet-list record after a load.

#include <cmath>

#include "GameScene.h"
#include "core/config/PetVo.h"
#include "core/config/WoVo.h"
#include "core/events/GameEvent.h"

using namespace game_test;

namespace {
constexpr int kCat = 1;  // species 1: produce 12 gold per minute, race 1
}

// One tick's gold follows the interval drawn at that tick: 60 a minute gives 10, 20 or 30.
TEST(NestProduction, TickGoldFollowsTheIntervalDrawnAtThatTick) {
  struct Case {
    int draw;  // index into 10/20/30
    int64_t gold;
  } cases[] = {{0, 10}, {1, 20}, {2, 30}};
  for (const Case& c : cases) {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    auto pet = scene.PlacePet(2, kCat);
    pet->petVo = pet->petVo->clone();
    pet->petVo->produce = 60;
    const std::string key = "pet_" + std::to_string(pet->id);
    scene.random.Push(c.draw);  // the interval drawn at the first tick
    scene.Seconds(10.05);       // every run starts each nest with 10 s
    EXPECT_EQ(scene.gm().petGoldMap[key], c.gold) << "interval " << (c.draw + 1) * 10;
    EXPECT_EQ(scene.Nest(2).ranTime, (c.draw + 1) * 10);
    EXPECT_TRUE(scene.Nest(2).IsGoldShown());
  }
}

// A double nest and the food boost both raise the tick; the main view's income text leaves
// the nest factor out and shows the food bonus in green.
TEST(NestProduction, DoubleNestAndFoodRaiseTheTick) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  const int doubleNest = 34;  // id 35: a diamond-priced double nest
  ASSERT_EQ(scene.Nest(doubleNest).gameWoVo->woVo->rate, 2);
  auto plain = scene.PlacePet(0, kCat);
  auto twice = scene.PlacePet(doubleNest, 2);
  scene.gm().foodbs = 0.5f;
  scene.gm().foodTime = scene.clock.Now() + 3600;
  scene.Seconds(10.05);
  // 12 a minute, food × 1.5 = 18 → 3 in 10 s; species 2 makes 11, doubled 22, × 1.5 = 33 → 5.
  EXPECT_EQ(scene.gm().petGoldMap["pet_" + std::to_string(plain->id)], 3);
  EXPECT_EQ(scene.gm().petGoldMap["pet_" + std::to_string(twice->id)], 5);
  EventBus::Instance().post(GameEvent::update_secondgold);
  EXPECT_EQ(scene.View().txt_sp->GetText(), "34/分  <color=#238E23>11/分</color>");
}

// A frame much longer than the interval gives one tick, not a burst of catch-up ticks.
TEST(NestProduction, ALongFrameGivesOneTick) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.PlacePet(0, kCat);
  scene.Nest(0).ranTime = 10;
  scene.Tree().Step(45.f);                                                // one frame of 45 s
  EXPECT_EQ(scene.gm().petGoldMap["pet_" + std::to_string(pet->id)], 2);  // one 10 s tick of 12/min
}

// Tapping the bubble collects: the gold moves into the purse with its prompt and coin burst,
// and the pet's info is not opened as well.
TEST(NestCollection, TappingTheBubbleCollectsAndOpensNothingElse) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.PlacePet(1, kCat);
  const std::string key = "pet_" + std::to_string(pet->id);
  scene.gm().petGoldMap[key] = 120;
  scene.Nest(1).showGold();
  EventLog info(GameEvent::show_petinfo);
  EventLog coins(GameEvent::gold_fly);
  scene.TapBubble(1);
  EXPECT_EQ(scene.gm().gold, 120);
  EXPECT_EQ(scene.gm().petGoldMap.count(key), 0u);
  EXPECT_FALSE(scene.Nest(1).IsGoldShown());
  EXPECT_TRUE(scene.Prompted("获得120金币"));
  EXPECT_EQ(coins.Count(), 1);
  EXPECT_EQ(info.Count(), 0);
  scene.Seconds(2);  // the coins land on the gold display
  EXPECT_EQ(scene.View().txt_gold->GetText(), "120");
}

// Pending diamonds of 2.7 collect as 2 and leave 0.7; nothing whole still reports to the
// achievement (with 0).
TEST(NestCollection, OnlyWholeDiamondsAndTicketsAreCollected) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.PlacePet(0, kCat);
  const std::string key = "pet_" + std::to_string(pet->id);
  scene.gm().petZuanMap[key] = 2.7f;
  scene.gm().petQuanMap[key] = 0.4f;
  scene.Nest(0).GetGold(true);
  EXPECT_EQ(scene.gm().zuan, 2);
  EXPECT_NEAR(scene.gm().petZuanMap[key], 0.7f, 1e-5);
  EXPECT_EQ(scene.gm().travelNum, 0);
  EXPECT_NEAR(scene.gm().petQuanMap[key], 0.4f, 1e-6);
  EXPECT_TRUE(scene.Prompted("获得2钻石"));
  EXPECT_FALSE(scene.Prompted("获得0券"));
}

// Auto-collect runs every 2 s only while its time is on; the one-second tick that expires it
// stops collection from the next 2 s tick on.
TEST(NestCollection, AutoCollectStopsWhenItExpires) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto pet = scene.PlacePet(0, kCat);
  const std::string key = "pet_" + std::to_string(pet->id);
  scene.gm().zidongTime = static_cast<int64_t>(scene.clock.Now()) + 3;
  scene.gm().petGoldMap[key] = 50;
  scene.Seconds(2.05);
  EXPECT_EQ(scene.gm().gold, 50);
  scene.clock.Advance(5);
  scene.Seconds(1.05);
  EXPECT_EQ(scene.gm().zidongTime, 0);
  EXPECT_EQ(scene.View().txt_zidong->GetText(), "自动收集");
  scene.gm().petGoldMap[key] = 30;
  scene.Seconds(4.1);
  EXPECT_EQ(scene.gm().gold, 50);
}

// Food ends at the one-second tick: time, bonus and kind together, the button text back.
TEST(MainClock, FoodExpiresOnTheOneSecondTick) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().foodTime = static_cast<int64_t>(scene.clock.Now()) + 65;
  scene.gm().foodbs = 0.3f;
  scene.gm().foodIndex = 2;
  scene.Seconds(1.05);
  EXPECT_EQ(scene.View().txt_food->GetText(), "01:05");
  scene.clock.Advance(70);
  scene.Seconds(1.05);
  EXPECT_EQ(scene.gm().foodTime, 0);
  EXPECT_EQ(scene.gm().foodbs, 0);
  EXPECT_EQ(scene.gm().foodIndex, 0);
  EXPECT_EQ(scene.View().txt_food->GetText(), "宠物粮食");
}

// After a restart a nest's pet is the very record of the pet list: taking it back to the pen
// keeps it there (it is not lost between a stale copy and the list). A nest pet missing from
// the list joins it, and the income shown counts it.
TEST(NestPets, NestPetsAreRelinkedToThePetListAtLoad) {
  GameScene scene;
  GameManager& gm = scene.gm();
  auto listed = scene.NewPet(kCat);
  listed->pos = GamePetVo::kNest;
  auto copy = std::make_shared<GamePetVo>(*listed);  // what parsing the nest gives
  auto orphan = std::make_shared<GamePetVo>(*listed);
  orphan->id = 20001;
  for (int id : {1, 2}) {
    auto nest = std::make_shared<GameWoVo>();
    nest->woVo = gm.configManager->GetWoVoBy(id);
    nest->isJiesuo = "YES";
    nest->gamePetVo = id == 1 ? copy : orphan;
    gm.gameWoVoAry.push_back(nest);
  }
  gm.initCar = "YES";
  scene.Open();
  EXPECT_EQ(scene.Nest(0).gameWoVo->gamePetVo, listed);
  EXPECT_EQ(gm.GetGamePetVoBy(20001), orphan);
  const std::string shown = scene.View().txt_sp->GetText();
  EventBus::Instance().post(GameEvent::update_secondgold);
  EXPECT_EQ(shown, scene.View().txt_sp->GetText()) << "the income counts the joined pet at once";
  EventBus::Instance().post(GameEvent::removepet_wo, std::make_shared<BaseEventVo>(1));
  EXPECT_FALSE(scene.Nest(0).HasPet());
  ASSERT_EQ(gm.GetLanGamePetVoAry().size(), 1u);
  EXPECT_EQ(gm.GetLanGamePetVoAry()[0], listed);
}

// After a restart the board is as it was: nests open, pets in them (the pet-list records),
// pending earnings with their bubble, and the purse.
TEST(NestPets, ARestartKeepsTheBoard) {
  std::map<std::string, std::string> files;
  int catId = 0, rabbitId = 0;
  int64_t pending = 0, gold = 0;
  {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    catId = scene.PlacePet(0, 3)->id;
    rabbitId = scene.PlacePet(1, 7)->id;
    scene.Unlock(2);
    scene.Seconds(31);
    scene.TapBubble(0);
    scene.Frames(2);
    pending = scene.gm().petGoldMap["pet_" + std::to_string(rabbitId)];
    gold = scene.gm().gold;
    ASSERT_GT(pending, 0);
    ASSERT_GT(gold, 0);
    scene.Seconds(1.1);  // the pending earnings reach the save within a second
    files = scene.SaveFiles();
  }
  GameScene again(false, &files);
  again.Open();
  GameManager& gm = again.gm();
  EXPECT_EQ(gm.gold, gold);
  ASSERT_TRUE(again.Nest(0).HasPet());
  EXPECT_EQ(again.Nest(0).gameWoVo->gamePetVo, gm.GetGamePetVoBy(catId));
  EXPECT_EQ(again.Nest(1).gameWoVo->gamePetVo, gm.GetGamePetVoBy(rabbitId));
  EXPECT_TRUE(again.Nest(2).IsUnlocked());
  EXPECT_FALSE(again.Nest(3).IsUnlocked());
  EXPECT_EQ(gm.petGoldMap["pet_" + std::to_string(rabbitId)], pending);
  EXPECT_TRUE(again.Nest(1).IsGoldShown());
  EXPECT_FALSE(again.Nest(0).IsGoldShown());
}
