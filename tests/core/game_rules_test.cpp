/*
 * Checks the rules kept by the one shared GameManager, reached through gm(): pets and nests,
 * gifts, skins, suits, levels, stamina and offline earnings. A test starts from the fixture tables
 * loaded in SetUp, changes state through manager calls or by writing its public fields, and then
 * reads back the state, the calls counted by `store` and the events posted. Time comes from a
 * clock that moves by clock.Advance, and random draws take the values queued with Script. The
 * catch-up tests set heartTime before they call jstl or parseTimeData, because the time passed is
 * measured from that stamp.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/config/BuildSkinVo.h"
#include "core/config/GiftVo.h"
#include "core/config/GkVo.h"
#include "core/config/PetVo.h"
#include "core/config/WoVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/PeisongEventVo.h"
#include "core/time/TimeTool.h"
#include "support/CoreFixture.h"

namespace {

const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

// Adds the loaded tables and a reference time to CoreTest. Numbers such as 101, 1002 or 1015 in
// the tests are ids of rows in those tables, so changing a fixture row also changes the expected
// values below.
class GameRulesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
    now = TimeTool::GetTimeStamp();
  }

  // Builds a nested pet without going through the game's own placing step, so it has to set both
  // sides of the link: `pos` on the pet, which the income rules read, and the pointer in the nest,
  // which tells which nest is taken. Nests() must have run before, as the nest is used without a
  // null check. With skillId 0 the pet keeps the skillMap it was created with.
  std::shared_ptr<GamePetVo> NestPet(int woId, int kind, int skillId = 0, int value = 0) {
    auto pet = gm().CreateGamePetVo(kind, false);
    if (skillId != 0) {
      auto skill = std::make_shared<GameSkillVo>();
      skill->skillVo = config().GetSkillVoBy(skillId);
      skill->skillval = value;
      pet->skillMap["skill_1"] = skill;
    }
    pet->pos = GamePetVo::kNest;
    gm().GetGameWoVoBy(woId)->gamePetVo = pet;
    return pet;
  }

  // Seconds at the end of SetUp. It does not follow clock.Advance, so later stamps are written as
  // now + seconds advanced + duration.
  int64_t now = 0;
};

// petId holds the next free id: it starts at 10001, the first pet takes that number and 10002 is
// left for the second.
TEST_F(GameRulesTest, CreatingPetsHandsOutIdsAndRefreshesMirrors) {
  auto first = gm().CreateGamePetVo(101, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 10001);
  EXPECT_EQ(first->pos, GamePetVo::kPen);
  EXPECT_TRUE(first->skillMap.empty());
  EXPECT_EQ(gm().petId, 10002);
  EXPECT_EQ(store->Count("saveBaseData"), 1);
  EXPECT_EQ(store->Count("savePetData"), 1);
  EXPECT_EQ(store->saveDataCalls, 1);  // marked either way: written by the next flush

  auto second = gm().CreateGamePetVo(102, true);
  EXPECT_EQ(second->id, 10002);
  EXPECT_EQ(store->saveDataCalls, 2);
  // The pet record has to be refreshed before the save is requested; in the other order the save
  // would hold the list without the new pet.
  EXPECT_TRUE(store->RefreshedBeforeLastSave("savePetData"));
  ASSERT_EQ(gm().gamePetVoAry.size(), 2u);
  EXPECT_EQ(gm().GetGamePetVoBy(10002), second);
  // An id that no pet carries gives null, so callers have to check the result.
  EXPECT_EQ(gm().GetGamePetVoBy(1), nullptr);

  // An unknown kind makes no pet and uses no id.
  EXPECT_EQ(gm().CreateGamePetVo(999, true), nullptr);
  EXPECT_EQ(gm().petId, 10003);
  EXPECT_EQ(gm().gamePetVoAry.size(), 2u);
}

TEST_F(GameRulesTest, CreatingAPetOfAQualityAlwaysSaves) {
  // The queued 1 decides which kind of the wanted quality is drawn, here 102.
  Script({1});
  auto pet = gm().CreateGamePetVoByT(1);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->petVo->id, 102);
  EXPECT_EQ(store->saveDataCalls, 1);
  // No kind in the tables has quality 7. The answer is null, not a pet without a table row.
  EXPECT_EQ(gm().CreateGamePetVoByT(7), nullptr);
}

// Four places are open from the start: four pets fill the pen, and with three there is room again.
// A 1 in petLanAry adds a place, so the same four pets then leave one of five free.
TEST_F(GameRulesTest, PenSpaceCountsUnlockedExtraSlots) {
  for (int i = 0; i < 4; ++i) gm().CreateGamePetVo(101, false);
  EXPECT_FALSE(gm().HasLanSpace());
  gm().petLanAry[3] = 1;
  EXPECT_TRUE(gm().HasLanSpace());
  // A pet in a nest frees its pen place.
  gm().petLanAry[3] = 0;
  gm().gamePetVoAry[0]->pos = GamePetVo::kNest;
  EXPECT_TRUE(gm().HasLanSpace());
  // gamePetVoAry holds all four pets, while GetGamePetVoAry returns just the three in the pen.
  // Take care which of the two a new caller needs.
  EXPECT_EQ(gm().GetGamePetVoAry().size(), 3u);
  EXPECT_EQ(gm().GetLanGamePetVoAry(), gm().GetGamePetVoAry());
}

TEST_F(GameRulesTest, ThreeFirstQualityPetsInThePen) {
  gm().CreateGamePetVo(101, false);
  gm().CreateGamePetVo(201, false);
  gm().CreateGamePetVo(103, false);
  // Three pets stand in the pen and the answer is still no, because they are not all of the
  // quality that counts. Kind 102 brings the number of matching pets to three.
  EXPECT_FALSE(gm().HasSanLanPet());
  auto third = gm().CreateGamePetVo(102, false);
  EXPECT_TRUE(gm().HasSanLanPet());
  // Moving one of the matching pets to a nest drops the count to two, since `pos` is part of the
  // test.
  third->pos = GamePetVo::kNest;
  EXPECT_FALSE(gm().HasSanLanPet());
}

TEST_F(GameRulesTest, DeletingAPetAndCountingKinds) {
  auto a = gm().CreateGamePetVo(101, false);
  auto b = gm().CreateGamePetVo(101, false);
  gm().DelPet(a->id);
  ASSERT_EQ(gm().gamePetVoAry.size(), 1u);
  EXPECT_EQ(gm().gamePetVoAry[0], b);
  // An unknown id is ignored and leaves the list as it was.
  gm().DelPet(424242);
  EXPECT_EQ(gm().gamePetVoAry.size(), 1u);
  gm().petIdMap["101"] = 1;
  gm().petIdMap["201"] = 1;
  // The number comes from petIdMap and not from the pets at hand: one pet is left in the list, yet
  // the answer is 2.
  EXPECT_EQ(gm().GetGamePetNum(), 2);
}

// The nest level rises by one for every four unlocked nests, rounded down: 3 gives 0, 4 and 7 give
// 1, 8 gives 2.
TEST_F(GameRulesTest, NestCountsLevelsAndSpace) {
  for (const auto& [unlocked, level] : {std::pair{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}}) {
    // Drops the nests of the previous round, so that the count speaks of this round alone.
    gm().gameWoVoAry.clear();
    Nests(unlocked);
    EXPECT_EQ(gm().GetWoNum(), unlocked);
    EXPECT_EQ(gm().GetWoLv(), level) << unlocked;
  }
  gm().gameWoVoAry.clear();
  // Nests(2) makes all ten nests of the table and unlocks the first two, which is why nest 10 is
  // found below and nest 11 is not.
  Nests(2);
  // The first unlocked nest without a pet is returned, in list order: nest 1, then nest 2 once the
  // first is taken, then null.
  EXPECT_EQ(gm().HasWoSpace()->woVo->id, 1);
  NestPet(1, 101);
  EXPECT_EQ(gm().HasWoSpace()->woVo->id, 2);
  NestPet(2, 103);
  EXPECT_EQ(gm().HasWoSpace(), nullptr);  // nest 3 is locked
  // Looks at the kinds sitting in nests: 103 was placed in nest 2, while 102 was never created.
  EXPECT_TRUE(gm().hasWoSamePet(103));
  EXPECT_FALSE(gm().hasWoSamePet(102));
  EXPECT_EQ(gm().GetGameWoVoBy(10)->woVo->id, 10);
  EXPECT_EQ(gm().GetGameWoVoBy(11), nullptr);
}

// The arguments are gift type and amount. The car has three places, so of five gifts the first
// three leave at once and arrive 120 seconds later; the other two wait in the store with time 0.
TEST_F(GameRulesTest, BuyingGiftsFillsTheCarThenTheStore) {
  gm().BuyGift(2, 5);
  ASSERT_EQ(gm().gameGiftVoAry.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const auto& gift = gm().gameGiftVoAry[static_cast<size_t>(i)];
    EXPECT_EQ(gift->giftVo->type, 2);
    EXPECT_EQ(gift->state, i < 3 ? GameGiftVo::kOnCar : GameGiftVo::kStore) << i;
    EXPECT_EQ(gift->time, i < 3 ? now + 120 : 0) << i;
  }
  EXPECT_EQ(gm().GetGiftCarVoAry().size(), 3u);
  EXPECT_EQ(gm().GetGiftStoreVoAry().size(), 2u);
  // The whole purchase of five asks for one save, not one per gift.
  EXPECT_EQ(store->saveDataCalls, 1);
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveGiftData"));

  // An arrived gift still takes a car place; once dropped into the scene the next one goes.
  gm().gameGiftVoAry[0]->state = GameGiftVo::kArrived;
  gm().BuyGift(1, 1);
  // One arrived gift and two still on their way fill the three places, so the new gift has to
  // wait.
  EXPECT_EQ(gm().gameGiftVoAry.back()->state, GameGiftVo::kStore);
  gm().gameGiftVoAry[0]->state = GameGiftVo::kScene;
  clock.Advance(10);
  // Moving gift 0 into the scene freed one place. The first waiting gift, index 3, takes it, and
  // its 120 seconds run from this moment and not from the purchase.
  gm().ChangeStoreGiftVo();
  EXPECT_EQ(gm().gameGiftVoAry[3]->state, GameGiftVo::kOnCar);
  EXPECT_EQ(gm().gameGiftVoAry[3]->time, now + 10 + 120);
  EXPECT_EQ(gm().GetGiftSceneVoAry().size(), 1u);
}

// Indexes 0, 2 and 4 are in the scene, 1 and 3 on the car, and 5 to 7 have arrived. The car list
// accepts both of the last two states, which makes five candidates, and keeps the first three in
// list order: 1, 3 and 5.
TEST_F(GameRulesTest, GiftListsHoldAtMostThree) {
  for (int i = 0; i < 5; ++i) {
    auto gift = std::make_shared<GameGiftVo>();
    gift->state = i % 2 == 0 ? GameGiftVo::kScene : GameGiftVo::kOnCar;
    gm().gameGiftVoAry.push_back(gift);
  }
  for (int i = 0; i < 3; ++i) {
    auto gift = std::make_shared<GameGiftVo>();
    gift->state = GameGiftVo::kArrived;
    gm().gameGiftVoAry.push_back(gift);
  }
  EXPECT_EQ(gm().GetGiftSceneVoAry().size(), 3u);
  auto car = gm().GetGiftCarVoAry();
  ASSERT_EQ(car.size(), 3u);
  EXPECT_EQ(car[0], gm().gameGiftVoAry[1]);
  EXPECT_EQ(car[1], gm().gameGiftVoAry[3]);
  EXPECT_EQ(car[2], gm().gameGiftVoAry[5]);
}

TEST_F(GameRulesTest, StartingGiftsGoStraightIntoTheSceneWithAnEventEach) {
  std::vector<std::shared_ptr<GameGiftVo>> delivered;
  // The subscription must exist before InitCar, because the events are posted during that call.
  // ASSERT_NE leaves just the lambda when it fails, so the size check on `delivered` further down
  // also catches a payload of the wrong type.
  EventSubscription listener(GameEvent::carsong, [&](const BaseEventVo* vo) {
    auto peisong = dynamic_cast<const PeisongEventVo*>(vo);
    ASSERT_NE(peisong, nullptr);
    delivered.push_back(peisong->gameGiftVo);
  });
  gm().InitCar();
  ASSERT_EQ(gm().gameGiftVoAry.size(), 2u);
  ASSERT_EQ(delivered.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // The event carries the very object that is in the gift list, so a listener that changes it
    // changes the game state.
    EXPECT_EQ(delivered[i], gm().gameGiftVoAry[i]);
    EXPECT_EQ(delivered[i]->state, GameGiftVo::kScene);
    EXPECT_EQ(delivered[i]->giftVo->type, 1);
    // These gifts never ride the car, so they have no arrival time.
    EXPECT_EQ(delivered[i]->time, 0);
  }
  EXPECT_EQ(store->saveDataCalls, 1);
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveGiftData"));
}

TEST_F(GameRulesTest, GiftQualityChanceComesFromSkinsAndFish) {
  gm().addSkinNum(1002, 30);  // owned, buff 5
  gm().addSkinNum(1015, 10);  // collecting: does not count
  gm().addFish(2);            // buff 5
  gm().addFish(4);            // buff 10
  // The skin part is 5 and the fish part 5 + 10 = 15. Together they are 20 percent, the q = 0.2
  // used below.
  EXPECT_EQ(gm().GetSkinQ(), 5);
  EXPECT_EQ(gm().GetFishQ(), 15);
  // q = 0.2: weights 60, 36, 12 of 108.
  for (const auto& [r, type] : {std::pair{59.9, 1}, {60.0, 2}, {95.9, 2}, {96.0, 3}, {108.0, 3}}) {
    // The draw is compared with the running sums 60, 96 and 108. A draw equal to a bound belongs
    // to the next type, so 60.0 gives 2 and 96.0 gives 3, while the very top, 108.0, must still
    // give 3.
    Script({r});
    EXPECT_EQ(gm().GetRandomGiftType(), type) << r;
  }
}

// addSkinNum returns the fragments that were not needed, so the caller can use them otherwise.
// With 30 needed, 25 return 0; 10 more make 35 and return 5.
TEST_F(GameRulesTest, SkinFragments) {
  // 1002 needs 30.
  EXPECT_EQ(gm().addSkinNum(1002, 25), 0);
  auto skin = gm().getGameBuildSkinVoById(1002);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->state, GameBuildSkinVo::kCollecting);
  EXPECT_EQ(skin->num, 25);
  EXPECT_NE(skin->buildSkinVo, config().buildSkinVoAry[1]);  // its own copy
  EXPECT_EQ(gm().addSkinNum(1002, 10), 5);
  EXPECT_EQ(skin->state, GameBuildSkinVo::kOwned);
  // num keeps the surplus of the step that completed the skin, 35 and not 30, and stops growing
  // from then on.
  EXPECT_EQ(skin->num, 35);
  EXPECT_EQ(gm().addSkinNum(1002, 7), 7);  // already owned: all surplus
  EXPECT_EQ(skin->num, 35);

  // A whole skin at once: 100 fragments own a skin needing 80, surplus 20.
  EXPECT_EQ(gm().addSkinNum(1015, 100), 20);
  EXPECT_EQ(gm().getGameBuildSkinVoById(1015)->state, GameBuildSkinVo::kOwned);
  // A skin needing more than 100 is not owned by 100.
  EXPECT_EQ(gm().addSkinNum(1020, 100), 0);
  EXPECT_EQ(gm().getGameBuildSkinVoById(1020)->state, GameBuildSkinVo::kCollecting);
  // An unknown skin collects nothing.
  EXPECT_EQ(gm().addSkinNum(4242, 9), 9);
  EXPECT_EQ(gm().getGameBuildSkinVoById(4242), nullptr);
  // The entries are 1002, 1015 and 1020. The unknown id left none behind, and repeated additions
  // to 1002 share one entry.
  EXPECT_EQ(gm().gameBuildSkinVoAry.size(), 3u);
}

TEST_F(GameRulesTest, SkinsInUseAndTheirValue) {
  gm().addSkinNum(1001, 0);   // default skin: owned at once, no value
  gm().addSkinNum(1002, 30);  // owned
  gm().addSkinNum(1015, 5);   // collecting
  EXPECT_EQ(gm().getGameBuildSkinVoById(1001)->state, GameBuildSkinVo::kOwned);
  // Skin 1001 adds 0 and 1002 adds 5; 1015 is left out because it is still being collected.
  EXPECT_EQ(gm().GetSkinVal(), 5);
  gm().getGameBuildSkinVoById(1002)->state = GameBuildSkinVo::kInUse;
  // This lookup takes a building and returns the skin in use on it, unlike getGameBuildSkinVoById,
  // which takes the skin's own id.
  EXPECT_EQ(gm().getGameBuildSkinVo(1)->buildSkinVo->id, 1002);
  // A skin in use keeps its value. If just the owned state counted, the sum would fall to 0 when
  // the skin is put on.
  EXPECT_EQ(gm().GetSkinVal(), 5);
  EXPECT_EQ(gm().getGameBuildSkinVo(2), nullptr);
  // Taking the skins of building 1 off leaves collecting skins alone.
  gm().setGameBuildSkinState(1, GameBuildSkinVo::kOwned);
  EXPECT_EQ(gm().getGameBuildSkinVo(1), nullptr);
  EXPECT_EQ(gm().getGameBuildSkinVoById(1001)->state, GameBuildSkinVo::kOwned);
  // Setting the state for a building must not turn a partly collected skin into a usable one.
  gm().setGameBuildSkinState(2, GameBuildSkinVo::kInUse);
  EXPECT_EQ(gm().getGameBuildSkinVoById(1015)->state, GameBuildSkinVo::kCollecting);
}

// Catching fish 2 again and catching the unknown 99 both add no entry, so the value 10 is counted
// once.
TEST_F(GameRulesTest, FishAreCaughtOnce) {
  EXPECT_FALSE(gm().existFish(2));
  gm().addFish(2);
  gm().addFish(2);
  gm().addFish(99);
  EXPECT_TRUE(gm().existFish(2));
  EXPECT_EQ(gm().gameFishVoAry.size(), 1u);
  EXPECT_EQ(gm().GetFishVal(), 10);
}

TEST_F(GameRulesTest, RoleSkinsAreWornOnePerSlot) {
  auto head = config().GetRoleskinVo(3);   // slot 1
  auto body = config().GetRoleskinVo(4);   // slot 2
  auto body2 = config().GetRoleskinVo(8);  // slot 2
  gm().setRoleSkin(head, GameRoleskinVo::kOwned);
  gm().setRoleSkin(body, GameRoleskinVo::kOwned);
  gm().setRoleSkin(body2, GameRoleskinVo::kOwned);
  // Setting the same piece a second time updates its entry; a duplicate would make the list four
  // long.
  gm().setRoleSkin(body2, GameRoleskinVo::kOwned);
  EXPECT_EQ(gm().gameRoleskinVoAry.size(), 3u);
  gm().changeRoleSkin(head);
  gm().changeRoleSkin(body);
  // roleskinVo points at the shared table row itself, so comparing pointers is enough here.
  // Building skins differ, as they hold their own copy.
  EXPECT_EQ(gm().GetGameRoleChuanskinVo(1)->roleskinVo, head);
  EXPECT_EQ(gm().GetGameRoleChuanskinVo(2)->roleskinVo, body);
  // Both body pieces use slot 2, so wearing the new one has to put the old one back to kOwned.
  // Otherwise two worn pieces would compete for the same lookup.
  gm().changeRoleSkin(body2);
  EXPECT_EQ(gm().GetGameRoleChuanskinVo(2)->roleskinVo, body2);
  EXPECT_EQ(gm().getGameRoleskinVo(4)->state, GameRoleskinVo::kOwned);
  EXPECT_EQ(gm().GetGameRoleChuanskinVo(1)->roleskinVo, head);  // other slot unchanged
  // An empty slot and a piece the player does not have both give null.
  EXPECT_EQ(gm().GetGameRoleChuanskinVo(3), nullptr);
  EXPECT_EQ(gm().getGameRoleskinVo(1), nullptr);
}

TEST_F(GameRulesTest, SuitsAreCompleteWhenEveryNeededPieceIsOwned) {
  // The map has an entry for each suit of the tables from the start, with 1 for complete and 0 for
  // not.
  EXPECT_EQ(gm().GetUnlockSuitAry(), (std::map<int, int>{{1, 0}, {2, 0}}));
  // Suit 2 needs only a head and a first body piece (body_2 and foot empty).
  gm().setRoleSkin(config().GetRoleskinVo(7), GameRoleskinVo::kOwned);
  EXPECT_EQ(gm().GetUnlockSuitAry()[2], 0);
  // A worn piece counts towards the suit just like one that is merely owned.
  gm().setRoleSkin(config().GetRoleskinVo(8), GameRoleskinVo::kWorn);
  EXPECT_EQ(gm().GetUnlockSuitAry()[2], 1);
  // The two numbers are sums over the complete suits. Suit 2 alone gives 5 and 2; with suit 1,
  // which adds 10 and 5, they become 15 and 7.
  EXPECT_EQ(gm().getSuitBuffAry(), (std::array<int, 2>{5, 2}));
  // Suit 1 needs all four slots.
  for (int id : {3, 4, 5}) gm().setRoleSkin(config().GetRoleskinVo(id), 0);
  EXPECT_EQ(gm().GetUnlockSuitAry()[1], 0);
  gm().setRoleSkin(config().GetRoleskinVo(6), 0);
  EXPECT_EQ(gm().GetUnlockSuitAry()[1], 1);
  EXPECT_EQ(gm().getSuitBuffAry(), (std::array<int, 2>{15, 7}));
}

TEST_F(GameRulesTest, IncomeTotalsCountNestedPetsAtFactorOne) {
  Nests(4);
  NestPet(1, 101);                   // 40 gold
  NestPet(2, 103, 3, 4);             // 60 gold, 4 diamonds
  NestPet(3, 102, 5, 3);             // 50 gold, 3 tickets
  gm().CreateGamePetVo(301, false);  // in the pen: not counted
  // 40 + 60 + 50 = 150. The pet in the pen has a production of its own but adds nothing to the
  // totals.
  EXPECT_EQ(gm().getPetMinutesGold(false), 150);
  EXPECT_EQ(gm().getPetHourZuan(false), 4);
  EXPECT_EQ(gm().getPetHourQuan(false), 3);
  // The food bonus is a fraction on top of 1, so 0.5 means one and a half times: 4 diamonds become
  // 6. It applies when the argument is true.
  gm().foodbs = 0.5f;
  EXPECT_EQ(gm().getPetMinutesGold(true), 60 + 90 + 75);
  EXPECT_EQ(gm().getPetHourZuan(true), 6);
}

TEST_F(GameRulesTest, GoldIsAddedAndSpentWithEvents) {
  EventRecorder events({GameEvent::update_buy, GameEvent::gold_reduce});
  gm().addGold(100);
  EXPECT_EQ(gm().gold, 100);
  // Counted by the text of the event: the constant update_buy stands for "updateBuy", while
  // gold_reduce is spelled like its constant.
  EXPECT_EQ(events.Count("updateBuy"), 1);
  // Spending is all or nothing. 101 out of 100 is refused, the gold stays and no event goes out,
  // whereas spending exactly the whole balance is allowed.
  EXPECT_FALSE(gm().reduceGold(101));
  EXPECT_EQ(gm().gold, 100);
  EXPECT_EQ(events.Count("gold_reduce"), 0);
  EXPECT_TRUE(gm().reduceGold(100));
  EXPECT_EQ(gm().gold, 0);
  EXPECT_EQ(events.Count("gold_reduce"), 1);
  EXPECT_FALSE(events.posts.back().hasPayload);
}

TEST_F(GameRulesTest, AchievementsSortReadyThenInProgressThenCompleted) {
  auto make = [&](int id, int lv, int64_t num) {
    auto a = std::make_shared<GameChengjiuVo>();
    a->chengjiuVo = config().getChengjiuVo(id);
    a->lv = lv;
    a->num = num;
    gm().gameChengjiuVoAry.push_back(a);
    return a;
  };
  // Its 500 is well past any goal of this entry, so by number alone it would look ready. The
  // highest level has to be tested first to send it to the end.
  auto done = make(2, 3, 500);     // at its highest level
  auto progress = make(3, 1, 5);   // 5 of 10
  auto ready = make(4, 1, 100);    // 100 of 100
  auto progress2 = make(1, 2, 1);  // 1 of 2
  gm().sortChengjiu();
  const auto& list = gm().gameChengjiuVoAry;
  EXPECT_EQ(list[0], ready);
  // The two entries in progress rank equal and their order is left open, so both orders are
  // accepted.
  EXPECT_TRUE(list[1] == progress || list[1] == progress2);
  EXPECT_TRUE(list[2] == progress || list[2] == progress2);
  EXPECT_EQ(list[3], done);
}

TEST_F(GameRulesTest, OnlineRewardsDueAfterTheirMinutes) {
  EXPECT_FALSE(gm().hasZaixian());
  gm().zaixianTimeCount = 299;
  EXPECT_FALSE(gm().hasZaixian());
  // zaixianTimeCount is in seconds: 5 x 60 = 300 is due, 299 is one short.
  gm().zaixianTimeCount = 300;  // reward 1 needs 5 minutes
  EXPECT_TRUE(gm().hasZaixian());
  auto taken = std::make_shared<GameZaixianVo>();
  taken->zaixianVo = config().getZaixianVo(1);
  taken->state = GameZaixianVo::kTaken;
  gm().gameZaixianVoAry.push_back(taken);
  // Reward 1 has been reached but is already taken, so nothing is due until a longer online time
  // reaches another one.
  EXPECT_FALSE(gm().hasZaixian());
  EXPECT_EQ(gm().getZaixianVo(1), taken);
  // A reward gets its entry when something is recorded for it. Null here does not mean that it
  // cannot be due.
  EXPECT_EQ(gm().getZaixianVo(2), nullptr);
  gm().zaixianTimeCount = 600;
  EXPECT_TRUE(gm().hasZaixian());
}

TEST_F(GameRulesTest, OfferingALevelTwiceRenewsItsLifetime) {
  auto level = config().GetGkVo(1002);
  gm().addGameGKVo(level, GameGkVo::kOffered);
  ASSERT_EQ(gm().gameGkVoAry.size(), 1u);
  // An offer lasts 3600 seconds, counted from the call that made it.
  EXPECT_EQ(gm().gameGkVoAry[0]->time, now + 3600);
  clock.Advance(100);
  gm().addGameGKVo(level, GameGkVo::kOffered);
  // Offering the same level again renews its entry; a second one would list the level twice.
  ASSERT_EQ(gm().gameGkVoAry.size(), 1u);
  EXPECT_EQ(gm().gameGkVoAry[0]->time, now + 100 + 3600);
  // Finishing keeps the time and drops it from the open list.
  clock.Advance(100);
  gm().addGameGKVo(level, GameGkVo::kFinished);
  EXPECT_EQ(gm().gameGkVoAry[0]->state, GameGkVo::kFinished);
  EXPECT_EQ(gm().gameGkVoAry[0]->time, now + 100 + 3600);
  EXPECT_TRUE(gm().GetGameGkVoAry().empty());
}

// The type alone identifies a challenge. The second offer of type 2 renews the first entry, 50
// seconds later, and leaves type 3 as it is.
TEST_F(GameRulesTest, ChallengesAreOneEntryPerType) {
  gm().addGameTypeVo(2, GameGkVo::kOffered);
  gm().addGameTypeVo(3, GameGkVo::kOffered);
  clock.Advance(50);
  gm().addGameTypeVo(2, GameGkVo::kOffered);
  ASSERT_EQ(gm().gameGkVoAry.size(), 2u);
  EXPECT_EQ(gm().gameGkVoAry[0]->type, 2);
  // A challenge has no level behind it, so code walking gameGkVoAry must expect a null gkVo.
  EXPECT_EQ(gm().gameGkVoAry[0]->gkVo, nullptr);
  EXPECT_EQ(gm().gameGkVoAry[0]->time, now + 50 + 3600);
  EXPECT_EQ(gm().GetGameGkVoAry().size(), 2u);
}

TEST_F(GameRulesTest, RandomLevelsSkipThoseAlreadyOffered) {
  EXPECT_TRUE(gm().hasGuanKa());
  gm().addGameGKVo(config().GetGkVo(1001), GameGkVo::kOffered);
  // A finished level is left out of the draw just like an offered one, so 1002 is the only one
  // left.
  gm().addGameGKVo(config().GetGkVo(1003), GameGkVo::kFinished);
  gm().addGameTypeVo(1, GameGkVo::kOffered);  // challenges hold no level
  EXPECT_TRUE(gm().hasGuanKa());
  Script({0});
  EXPECT_EQ(gm().GetRandomGkVo(-1)->id, 1002);
  // An id other than -1 asks for that level directly and gets it although it is already offered.
  EXPECT_EQ(gm().GetRandomGkVo(1001)->id, 1001);
  gm().addGameGKVo(config().GetGkVo(1002), GameGkVo::kOffered);
  // With nothing left to draw, hasGuanKa says no and the draw returns null, so the two answers
  // agree.
  EXPECT_FALSE(gm().hasGuanKa());
  EXPECT_EQ(gm().GetRandomGkVo(-1), nullptr);
}

// A point takes 1200 seconds, and the 1000 that passed are too few. The gain of one needs the 300
// already in tlTimeCount as well. What remains is not carried over: the count ends at 0.
TEST_F(GameRulesTest, StaminaCatchUpWorkedExample) {
  gm().tlNum = 28;
  gm().tlTimeCount = 300;
  gm().heartTime = now - 1000;
  gm().jstl();
  EXPECT_EQ(gm().tlNum, 29);
  EXPECT_EQ(gm().tlTimeCount, 0);
  EXPECT_EQ(gm().lixianTime, 1000);
}

TEST_F(GameRulesTest, StaminaRegeneratesUpToTheCapOnly) {
  gm().tlNum = 10;
  gm().tlTimeCount = 0;
  // 6030 seconds hold five full intervals of 1200, so 10 becomes 15.
  gm().heartTime = now - 1200 * 5 - 30;
  gm().jstl();
  EXPECT_EQ(gm().tlNum, 15);
  gm().tlNum = 25;
  // Fifty intervals would bring 25 up to 75; the gain stops at the cap of 30.
  gm().heartTime = now - 1200 * 50;
  gm().jstl();
  EXPECT_EQ(gm().tlNum, 30);
  // At or above the cap nothing changes.
  gm().tlNum = 40;
  gm().tlTimeCount = 100;
  gm().jstl();
  // A value above the cap is kept, not cut back to 30.
  EXPECT_EQ(gm().tlNum, 40);
  EXPECT_EQ(gm().tlTimeCount, 100);
}

TEST_F(GameRulesTest, OfflineEarningsAreCappedAtEightHours) {
  Nests(10);
  // 100 + 200 + 200 + 60 + 50 gold a minute.
  NestPet(1, 201);
  NestPet(2, 301);
  NestPet(3, 301);
  NestPet(4, 103, 3, 6);  // 60 gold, 6 diamonds an hour
  NestPet(5, 102, 5, 2);  // nest rate 2 does not count in the totals
  ASSERT_EQ(gm().getPetMinutesGold(false), 610);
  gm().tlNum = 30;
  gm().heartTime = now - 10 * 3600;
  // Forgets the calls made while the pets were set up, so the zero at the end speaks of jstl
  // alone.
  store->Clear();
  gm().jstl();
  // Ten hours passed, but 8 x 3600 = 28800 seconds are credited.
  EXPECT_EQ(gm().lixianTime, 28800);
  // The gain is seconds x rate / 100 and not full minutes x rate: 28800 x 610 / 100 = 175680,
  // where 480 minutes at 610 would give 292800. Diamonds and tickets use the same divisor on their
  // hourly rates.
  EXPECT_EQ(gm().lixianGold, 28800LL * 610 / 100);
  EXPECT_EQ(gm().lixianZuan, 28800LL * 6 / 100);
  EXPECT_EQ(gm().lixianQuan, 28800LL * 2 / 100);
  EXPECT_EQ(store->saveDataCalls, 0);  // nothing saved here
}

TEST_F(GameRulesTest, OfflineGoldWorkedExample) {
  Nests(10);
  NestPet(1, 301);
  NestPet(2, 301);
  NestPet(3, 201);
  gm().tlNum = 30;
  gm().heartTime = now - 10 * 3600;
  ASSERT_EQ(gm().getPetMinutesGold(false), 500);
  gm().jstl();
  // 200 + 200 + 100 = 500 a minute, so 28800 x 500 / 100 = 144000.
  EXPECT_EQ(gm().lixianGold, 144000);
}

TEST_F(GameRulesTest, AClockMovedBackCountsAsNoTimePassed) {
  Nests(2);
  NestPet(1, 301);
  gm().tlNum = 20;
  gm().tlTimeCount = 600;
  // Offline time already stored is kept, and the gold is worked out from that total. That is why
  // 1000 seconds still earn 2000 although this call adds none.
  gm().lixianTime = 1000;
  gm().heartTime = now + 5000;  // the heartbeat lies in the future
  gm().jstl();
  EXPECT_EQ(gm().tlNum, 20);
  EXPECT_EQ(gm().tlTimeCount, 600);
  EXPECT_EQ(gm().lixianTime, 1000);
  EXPECT_EQ(gm().lixianGold, 1000 * 200 / 100);
  EXPECT_GE(gm().lixianGold, 0);
}

// A heartbeat stamp no running game writes (zero, before 1970, far ahead) is damage: it counts
// as no time passed, never as a full offline day and full stamina.
TEST_F(GameRulesTest, ADamagedHeartbeatStampCountsAsNoTimePassed) {
  Nests(2);
  NestPet(1, 301);
  // Both ends of the 64-bit range are included because now - INT64_MIN does not fit into a signed
  // 64-bit value. A stamp has to be checked before it is subtracted.
  const int64_t stamps[] = {0, -1, -1'700'000'000, INT64_MIN, now + 50LL * 365 * 86400, INT64_MAX};
  for (const int64_t stamp : stamps) {
    SCOPED_TRACE(stamp);
    // jstl writes into these fields, so they are set again for each stamp.
    gm().tlNum = 20;
    gm().tlTimeCount = 600;
    gm().lixianTime = 1000;
    gm().heartTime = stamp;
    gm().jstl();
    EXPECT_EQ(gm().tlNum, 20);
    EXPECT_EQ(gm().tlTimeCount, 600);
    EXPECT_EQ(gm().lixianTime, 1000);
    EXPECT_EQ(gm().lixianGold, 1000 * 200 / 100);
  }
}

// Stored values no game writes (a hand-edited or damaged save) must not overflow the catch-up.
TEST_F(GameRulesTest, CatchUpStaysInRangeForExtremeStoredValues) {
  gm().tlNum = 5;
  gm().tlTimeCount = -2000000000;
  // Adding even a few seconds to this would pass INT64_MAX. The stored total must be brought down
  // to the 28800 cap even when the heartbeat adds nothing.
  gm().lixianTime = INT64_MAX - 10;
  gm().heartTime = INT64_MIN + 5;
  gm().jstl();
  EXPECT_LE(gm().tlNum, gm().tlMax);
  EXPECT_GE(gm().tlNum, 5);
  EXPECT_EQ(gm().lixianTime, 28800);
}

TEST_F(GameRulesTest, BaseRecordRoundTripAndDefaultsForAbsentArrays) {
  gm().gold = 123456789012LL;
  gm().zuan = 7;
  gm().uuid = "abc";
  gm().initCar = "YES";
  gm().foodbs = 0.15f;
  gm().petFoodNumAry = {1, 2, 3};
  gm().petIdMap = {{"101", 1}};
  gm().petLanAry[2] = 1;
  gm().petId = 10050;
  const SaveBaseVo saved = gm().getSaveBaseVo();
  EXPECT_EQ(saved.gold, 123456789012LL);
  EXPECT_EQ(saved.uuid, "abc");
  EXPECT_EQ(saved.petLanAry->at(2), 1);

  // Starts from a fresh manager, so the values checked next can come from `saved` alone. The
  // record is held by value and outlives the reset.
  GameManager::ResetForTests();
  gm().parseBaseData(saved);
  EXPECT_EQ(gm().gold, 123456789012LL);
  EXPECT_EQ(gm().zuan, 7);
  EXPECT_EQ(gm().initCar, "YES");
  EXPECT_FLOAT_EQ(gm().foodbs, 0.15f);
  EXPECT_EQ(gm().petFoodNumAry, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(gm().petIdMap.at("101"), 1);
  EXPECT_EQ(gm().petId, 10050);

  // Loading replaces the state and does not merge into it: the map and the uuid from the round
  // trip above have to be gone afterwards. Arrays get their full length even when absent or short,
  // because other code indexes them directly, as in petLanAry[3].
  SaveBaseVo sparse;
  sparse.petFoodNumAry = std::vector<int>{4};  // too short: padded
  gm().parseBaseData(sparse);
  EXPECT_EQ(gm().petFoodNumAry, (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(gm().turnTableLuckJL, std::vector<int>(4, 0));
  EXPECT_EQ(gm().petLanAry, std::vector<int>(8, 0));
  EXPECT_EQ(gm().petUpAry, std::vector<int>(9, 0));
  EXPECT_TRUE(gm().petIdMap.empty());
  EXPECT_FALSE(gm().uuid.has_value());
}

TEST_F(GameRulesTest, TimeRecordIsAppliedAndCaughtUp) {
  SaveTimeVo saved;
  // One full interval of 1200 seconds passed. Stamina goes from 5 to 6, and the offline time from
  // 60 to 60 + 1200 = 1260.
  saved.heartTime = now - 1200;
  saved.tlNum = 5;
  saved.tlTimeCount = 0;
  // The stored day is today, so the online count and the reward list survive the load. Loading on
  // the same day asks for no save either.
  saved.zaixianTime = TimeTool::GetTimeDate();
  saved.zaixianTimeCount = 321;
  saved.lixianTime = 60;
  auto reward = std::make_shared<GameZaixianVo>();
  reward->zaixianVo = config().getZaixianVo(1);
  gm().gameZaixianVoAry.push_back(reward);
  gm().parseTimeData(saved);
  EXPECT_EQ(gm().heartTime, now - 1200);
  EXPECT_EQ(gm().tlNum, 6);
  EXPECT_EQ(gm().zaixianTimeCount, 321);
  EXPECT_EQ(gm().lixianTime, 1260);
  EXPECT_EQ(gm().gameZaixianVoAry.size(), 1u);
  EXPECT_EQ(store->saveDataCalls, 0);
  const SaveTimeVo again = gm().getSaveTimeVo();
  EXPECT_EQ(again.tlNum, 6);
  EXPECT_EQ(again.zaixianTime, saved.zaixianTime);
}

TEST_F(GameRulesTest, ANewDayClearsTheOnlineRewards) {
  SaveTimeVo saved;
  // No time has passed since the heartbeat and stamina is full, so the day change is the only
  // thing that can act here.
  saved.heartTime = now;
  saved.tlNum = 30;
  // One day back, 86400 seconds. Any other day than today restarts the online count and empties
  // the list of rewards.
  saved.zaixianTime = TimeTool::GetTimeDate() - 86400;
  saved.zaixianTimeCount = 4000;
  auto reward = std::make_shared<GameZaixianVo>();
  reward->zaixianVo = config().getZaixianVo(1);
  gm().gameZaixianVoAry.push_back(reward);
  gm().parseTimeData(saved);
  EXPECT_EQ(gm().zaixianTime, TimeTool::GetTimeDate());
  EXPECT_EQ(gm().zaixianTimeCount, 0);
  EXPECT_TRUE(gm().gameZaixianVoAry.empty());
  EXPECT_EQ(store->saveDataCalls, 1);
  // The emptied list has to reach the record before the save, or yesterday's taken rewards would
  // return on the next load.
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveZaixianData"));
}

}  // namespace
