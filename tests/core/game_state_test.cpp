/*
 * Checks the state objects themselves: what a pet produces, what an achievement asks and pays, and
 * how live objects turn into save records and back. The helpers put pets, nests and skins straight
 * into the manager's lists, so no creation rule or save takes part. Production reads far more than
 * the pet: its place, its trait, the other nested pets, owned skins, complete suits and the food
 * bonus all come from the shared state. The parse functions find table rows by id, so the fixture
 * tables must be loaded before them.
 */
#include <gtest/gtest.h>

#include "core/config/ChengjiuVo.h"
#include "core/config/WoVo.h"
#include "core/settings/Settings.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "support/CoreFixture.h"

namespace {

const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

// The helpers skip the checks of the manager: they accept locked content, duplicates and any state
// a test asks for.
class GameStateTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
  }

  // A pet of kind `kind`; with `skillId` it carries that skill with `value` under "skill_1".
  std::shared_ptr<GamePetVo> Pet(int kind, int skillId = 0, int value = 0) {
    auto pet = std::make_shared<GamePetVo>();
    // Takes the next free id and moves the counter on, so the first pet of a test is 10001.
    pet->id = gm().petId++;
    pet->petVo = config().GetPetVoBy(kind);
    if (skillId != 0) {
      auto skill = std::make_shared<GameSkillVo>();
      skill->skillVo = config().GetSkillVoBy(skillId);
      skill->skillval = value;
      pet->skillMap["skill_1"] = skill;
    }
    gm().gamePetVoAry.push_back(pet);
    return pet;
  }

  // Puts `pet` into a new unlocked nest.
  std::shared_ptr<GameWoVo> Nest(const std::shared_ptr<GamePetVo>& pet) {
    auto wo = std::make_shared<GameWoVo>();
    // Nests are numbered by the order of the calls: the first is row 1 of the table, the fifth is
    // row 5. Rows have their own factor, so the position matters.
    wo->woVo = config().GetWoVoBy(static_cast<int>(gm().gameWoVoAry.size()) + 1);
    wo->isJiesuo = "YES";
    wo->gamePetVo = pet;
    // A null pet makes an empty nest, used as a filler to reach a later row. For a real pet `pos`
    // must be set too, since production depends on it and not on the nest's pointer alone.
    if (pet) pet->pos = GamePetVo::kNest;
    gm().gameWoVoAry.push_back(wo);
    return wo;
  }

  // Adds the skin in the given state without counting fragments. It does not look for an existing
  // entry, so calling it twice with one id adds the skin twice.
  void OwnSkin(int id, int state = GameBuildSkinVo::kOwned) {
    auto skin = std::make_shared<GameBuildSkinVo>();
    skin->buildSkinVo = config().getBuildSkinVo(id);
    skin->state = state;
    gm().gameBuildSkinVoAry.push_back(skin);
  }
};

TEST_F(GameStateTest, AFreshStateHasTheDefaults) {
  EXPECT_EQ(gm().gold, 0);
  EXPECT_EQ(gm().zuan, 0);
  EXPECT_EQ(gm().petId, 10001);
  EXPECT_EQ(gm().yinyue, 1);
  EXPECT_EQ(gm().yinxiao, 1);
  EXPECT_EQ(gm().tlTime, 1200);
  EXPECT_EQ(gm().tlMax, 30);
  EXPECT_EQ(gm().tlNum, 0);
  EXPECT_FALSE(gm().uuid.has_value());
  EXPECT_FALSE(gm().initCar.has_value());
  EXPECT_EQ(gm().petFoodNumAry, std::vector<int>(3, 0));
  EXPECT_EQ(gm().petUpAry, std::vector<int>(9, 0));
  EXPECT_EQ(gm().turnTableLuckJL, std::vector<int>(4, 0));
  EXPECT_EQ(gm().petLanAry, std::vector<int>(8, 0));
  // An empty shop place is a null pointer, so a fresh shop has places but no offers.
  for (const auto& offer : gm().gameShopVoAry) EXPECT_EQ(offer, nullptr);
  ASSERT_NE(gm().gameMinGameVo, nullptr);
  EXPECT_EQ(gm().gameMinGameVo->dyHighScore, 0);
  EXPECT_EQ(GameManager::platformType, "Taptap");
  EXPECT_TRUE(GameManager::dadianurl.empty());
  EXPECT_FALSE(GameManager::isDebug);
  // No time save at start-up: full stamina.
  gm().parseTimeData(std::nullopt);
  EXPECT_EQ(gm().tlNum, 30);
  EXPECT_EQ(GameWoVo().isJiesuo, "NO");
  EXPECT_EQ(GameChengjiuVo().lv, 1);
}

TEST_F(GameStateTest, InstanceIsOneObject) {
  EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
  gm().gold = 5;
  EXPECT_EQ(GameManager::Instance().gold, 5);
}

TEST_F(GameStateTest, SettingsFillTheProcessWideValues) {
  Settings settings;
  ASSERT_TRUE(settings.Set("platform_type", "PC"));
  ASSERT_TRUE(settings.Set("server_url", "http://127.0.0.1:9000"));
  ASSERT_TRUE(settings.Set("asset_server_url", "http://127.0.0.1:8765/petnest/"));
  ASSERT_TRUE(settings.Set("debug", "true"));
  GameManager::applySettings(settings);
  EXPECT_EQ(GameManager::platformType, "PC");
  // A missing slash at the end is added, and an address that already ends in one stays as it is,
  // so paths can be appended directly.
  EXPECT_EQ(GameManager::dadianurl, "http://127.0.0.1:9000/");
  EXPECT_EQ(GameManager::down_aburl, "http://127.0.0.1:8765/petnest/");
  EXPECT_TRUE(GameManager::isDebug);
  EXPECT_FALSE(GameManager::isWXInit);

  // Applying settings overwrites the earlier values: without entries the defaults return, and "PC"
  // does not linger. An empty address stays empty and does not become "/".
  Settings empty;
  GameManager::applySettings(empty);
  EXPECT_EQ(GameManager::platformType, "Taptap");
  EXPECT_EQ(GameManager::dadianurl, "");
}

// Trait, skin value, food and nest factor all apply to nested pets only. Here all four are present
// and the pet in the pen still gives its plain 40.
TEST_F(GameStateTest, GoldPerMinuteInThePenIsTheBaseProduction) {
  auto pet = Pet(101, 2, 20);
  OwnSkin(1002);
  gm().foodbs = 0.5f;
  EXPECT_EQ(pet->GetGoldMinutes(true, 2), 40);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 40);
}

TEST_F(GameStateTest, GoldPerMinuteOfANestedPet) {
  auto pet = Pet(101);
  Nest(pet);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 40);
  // The second argument is the nest factor, passed in by the caller and not looked up from the
  // nest.
  EXPECT_EQ(pet->GetGoldMinutes(false, 2), 80);  // the nest factor
  // A default skin (num 0) adds nothing; an owned one adds 5.
  OwnSkin(1001);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 40);
  OwnSkin(1002, GameBuildSkinVo::kInUse);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 45);
  // Food: only when asked for, floor(1.5 x 45).
  gm().foodbs = 0.5f;
  // 1.5 x 45 = 67.5, rounded down.
  EXPECT_EQ(pet->GetGoldMinutes(true, 1), 67);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 45);
  // A real food bonus stays exact: 1.15 x 40 is 46, not 45.
  gm().gameBuildSkinVoAry.clear();
  // 0.15f has no exact binary form. A product that lands just below 46 would be rounded down to
  // 45, so the calculation has to absorb that error before it rounds.
  gm().foodbs = 0.15f;
  EXPECT_EQ(pet->GetGoldMinutes(true, 1), 46);
}

TEST_F(GameStateTest, GoldPerMinuteWithTraits) {
  struct Case {
    int skill;
    int value;
    bool skin;
    int expected;
  };
  // Trait 2 is a percentage, trait 1 a flat amount. The skin's 5 is added after the percentage: 40
  // x 120 / 100 = 48, then 53. With the skin inside the percentage it would be 54.
  const Case cases[] = {
      {2, 20, false, 48},                     // 40 x 120 / 100
      {2, 20, true, 53},                      // plus the skin value
      {1, 7, false, 47},                      // flat bonus
      {1, 7, true, 52},   {3, 4, false, 40},  // diamonds: no gold bonus
  };
  for (const auto& c : cases) {
    // Each case needs empty lists, because a skin left over from the case before would add its 5
    // again.
    gm().gamePetVoAry.clear();
    gm().gameWoVoAry.clear();
    gm().gameBuildSkinVoAry.clear();
    auto pet = Pet(101, c.skill, c.value);
    Nest(pet);
    if (c.skin) OwnSkin(1002);
    EXPECT_EQ(pet->GetGoldMinutes(false, 1), c.expected) << "skill " << c.skill;
  }
}

// In a double nest the nest factor doubles the base production only: the percent trait, the
// suit percent and the skin value are added once, not doubled, and the totals count the pet
// at factor 1 whatever its nest.
TEST_F(GameStateTest, PercentTraitInADoubleNest) {
  struct Case {
    bool skin;
    bool suit;  // suit 1 of the fixture: +10 % gold
    float food;
    int expected;  // with the nest's own factor
    int total;     // the same pet in the per-minute total (factor 1, no food)
  };
  // Without truncation the first case is 89.2 and the third 93.2. The totals work the same way at
  // factor 1: 40 x 123 / 100 = 49.2 and 40 x 133 / 100 = 53.2, plus 5 for the skin. Doubling the
  // whole result instead would give 98 in the first case.
  const Case cases[] = {
      {false, false, 0, 89, 49},    // 40 x (200 + 23) / 100, truncated; 40 x 123 / 100
      {true, false, 0, 94, 54},     // the skin value is added once
      {false, true, 0, 93, 53},     // 40 x (200 + 23 + 10) / 100
      {true, true, 0.5f, 147, 58},  // floor(1.5 x (5 + 93)); the total ignores food
  };
  for (const auto& c : cases) {
    gm().gamePetVoAry.clear();
    gm().gameWoVoAry.clear();
    gm().gameBuildSkinVoAry.clear();
    gm().gameRoleskinVoAry.clear();
    gm().foodbs = c.food;
    auto pet = Pet(101, 2, 23);  // produce 40, percent trait +23 %
    // Four empty nests come first, so the pet lands in the fifth, the one with factor 2.
    for (int i = 0; i < 4; ++i) Nest(nullptr);
    auto wo = Nest(pet);  // the fifth nest of the table
    ASSERT_EQ(wo->woVo->rate, 2);
    if (c.skin) OwnSkin(1002);
    if (c.suit)
      for (int id : {3, 4, 5, 6}) gm().setRoleSkin(config().GetRoleskinVo(id), 0);
    // Food is asked for in all cases, but with foodbs 0 it changes nothing.
    EXPECT_EQ(pet->GetGoldMinutes(true, wo->woVo->rate), c.expected)
        << "skin " << c.skin << " suit " << c.suit << " food " << c.food;
    // Reads the same pet through the manager, which ignores the factor of 2 that its nest has.
    EXPECT_EQ(gm().getPetMinutesGold(false), c.total)
        << "skin " << c.skin << " suit " << c.suit << " food " << c.food;
  }
}

// The trait adds a flat 3 to nested pets of the race, its owner included: 40 becomes 43 and 50
// becomes 53. The pet in the pen would add 10 more if it counted; it neither gives nor receives
// the bonus.
TEST_F(GameStateTest, KinTraitRaisesEveryNestedPetOfTheSameRace) {
  auto withKin = Pet(101, 4, 3);  // race 1
  auto sameRace = Pet(102);       // race 1
  auto otherRace = Pet(103);      // race 2
  auto inPen = Pet(201, 4, 10);   // race 1, but not in a nest
  Nest(withKin);
  Nest(sameRace);
  Nest(otherRace);
  EXPECT_EQ(withKin->GetGoldMinutes(false, 1), 43);
  EXPECT_EQ(sameRace->GetGoldMinutes(false, 1), 53);
  EXPECT_EQ(otherRace->GetGoldMinutes(false, 1), 60);
  EXPECT_EQ(inPen->GetGoldMinutes(false, 1), 100);
}

TEST_F(GameStateTest, CompleteSuitsRaiseGoldPercent) {
  for (int id : {3, 4, 5, 6}) gm().setRoleSkin(config().GetRoleskinVo(id), 0);  // suit 1: 10_5
  auto pet = Pet(101);
  Nest(pet);
  EXPECT_EQ(pet->GetGoldMinutes(false, 1), 44);  // 40 x 110 / 100
  // The suit's 10 percent is added to the factor and not multiplied by it: 84, where doubling 44
  // would give 88.
  EXPECT_EQ(pet->GetGoldMinutes(false, 2), 84);  // 40 x 210 / 100
}

// The trait's value is the hourly amount, multiplied by the nest factor: 4 x 2 = 8. Trait 3 yields
// diamonds only and trait 5 tickets only, so the other query gives 0.
TEST_F(GameStateTest, DiamondsAndTicketsPerHour) {
  auto diamonds = Pet(101, 3, 4);
  auto tickets = Pet(102, 5, 3);
  auto gold = Pet(103, 1, 9);
  for (auto& pet : {diamonds, tickets, gold}) Nest(pet);
  EXPECT_EQ(diamonds->GetZuanHours(false, 1), 4);
  EXPECT_EQ(diamonds->GetZuanHours(false, 2), 8);
  EXPECT_EQ(diamonds->GetQuanHours(false, 1), 0);
  EXPECT_EQ(tickets->GetQuanHours(false, 1), 3);
  EXPECT_EQ(tickets->GetZuanHours(false, 1), 0);
  EXPECT_EQ(gold->GetZuanHours(false, 1), 0);
  gm().foodbs = 0.5f;
  EXPECT_EQ(diamonds->GetZuanHours(true, 1), 6);
  EXPECT_EQ(tickets->GetQuanHours(true, 1), 4);  // floor(4.5)
  diamonds->pos = GamePetVo::kPen;
  // A pet in the pen gives no diamonds at all, whereas its gold query still returns the base
  // production.
  EXPECT_EQ(diamonds->GetZuanHours(false, 1), 0);
}

TEST_F(GameStateTest, AchievementGoalsAndTexts) {
  GameChengjiuVo achievement;
  achievement.chengjiuVo = config().getChengjiuVo(2);  // param "50", maxlv 3
  achievement.lv = 3;
  // The goal grows with the level: 50 x 3 = 150, and 50 x 2 = 100 one level lower.
  EXPECT_EQ(achievement.getTotal(), 150);
  EXPECT_TRUE(achievement.isMax());
  // The current goal is filled in at both places of the text, so it changes with the level.
  EXPECT_EQ(achievement.getDesc(), "开启150个宠物盒子（150）");
  EXPECT_EQ(achievement.getMaxDesc(), "开盒大师");
  achievement.lv = 2;
  EXPECT_FALSE(achievement.isMax());
  EXPECT_EQ(achievement.getTotal(), 100);
}

TEST_F(GameStateTest, AchievementRewardsByType) {
  // type -> reward type, amount
  const int expected[][3] = {{0, 0, 0},  {1, 2, 1},  {2, 2, 2}, {3, 1, 2}, {4, 1, 2},
                             {5, 1, 2},  {6, 1, 2},  {7, 1, 2}, {8, 2, 1}, {9, 1, 2},
                             {10, 1, 2}, {11, 1, 2}, {12, 0, 0}};
  for (const auto& row : expected) {
    GameChengjiuVo achievement;
    // A bare object with just a type is enough, as the reward depends on nothing else. Types 0 and
    // 12 lie outside the known range and give reward type 0 and amount 0.
    achievement.chengjiuVo = std::make_shared<ChengjiuVo>();
    achievement.chengjiuVo->type = row[0];
    EXPECT_EQ(achievement.getRewardType(), row[1]) << "type " << row[0];
    EXPECT_EQ(achievement.getReward(), row[2]) << "type " << row[0];
  }
}

TEST_F(GameStateTest, PetSaveRecordAndParse) {
  auto pet = Pet(201, 3, 6);
  pet->pos = GamePetVo::kNest;
  const SaveGamePetVo saved = pet->getSaveGamePetVo();
  EXPECT_EQ(saved.id, pet->id);
  EXPECT_EQ(saved.petId, 201);
  EXPECT_EQ(saved.pos, 1);
  ASSERT_TRUE(saved.skillMap.has_value());
  // The record shares the skill object with the live pet. Changing the skill afterwards also
  // changes what the record holds.
  EXPECT_EQ(saved.skillMap->at("skill_1"), pet->skillMap.at("skill_1"));

  auto back = GamePetVo::parse(saved);
  EXPECT_EQ(back->id, pet->id);
  EXPECT_EQ(back->petVo, config().GetPetVoBy(201));
  EXPECT_EQ(back->skillMap.at("skill_1")->skillval, 6);

  // A kind missing from the tables, and no skill map at all. The pet is still built, with a null
  // petVo, so production has to answer 0 and must not touch the row.
  SaveGamePetVo bare;
  bare.id = 5;
  bare.petId = 999;
  auto unknown = GamePetVo::parse(bare);
  EXPECT_EQ(unknown->petVo, nullptr);
  EXPECT_TRUE(unknown->skillMap.empty());
  EXPECT_EQ(unknown->GetGoldMinutes(true, 1), 0);
}

// After a load, the pet in the nest and the one in the pet list are separate objects tied by
// nothing but their id. A change made to one does not show in the other.
TEST_F(GameStateTest, NestSaveRecordCarriesItsOwnPetCopy) {
  auto pet = Pet(101);
  auto wo = Nest(pet);
  EXPECT_EQ(wo->GetPetIdStr(), "pet_10001");
  const SaveGameWoVo saved = wo->getSaveGameWoVo();
  EXPECT_EQ(saved.id, 1);
  EXPECT_EQ(saved.isJiesuo, "YES");
  ASSERT_TRUE(saved.saveGamePetVo.has_value());
  EXPECT_EQ(saved.saveGamePetVo->petId, 101);

  auto back = GameWoVo::parse(saved);
  EXPECT_EQ(back->woVo, config().GetWoVoBy(1));
  ASSERT_NE(back->gamePetVo, nullptr);
  EXPECT_NE(back->gamePetVo, pet);  // a new object, not the one in the pet list
  EXPECT_EQ(back->gamePetVo->id, pet->id);

  // An empty nest must stay empty through saving and loading: no pet record is written, and none
  // is made up on the way back.
  GameWoVo empty;
  empty.woVo = config().GetWoVoBy(2);
  EXPECT_FALSE(empty.getSaveGameWoVo().saveGamePetVo.has_value());
  EXPECT_EQ(empty.GetPetIdStr(), "");
  EXPECT_EQ(GameWoVo::parse(empty.getSaveGameWoVo())->gamePetVo, nullptr);
}

TEST_F(GameStateTest, GiftParseLooksUpByTypeAndLandsArrivedGifts) {
  const int64_t now = TimeTool::GetTimeStamp();
  struct Case {
    int state;
    int64_t time;
    int expectedState;
  };
  // Just state 1 with a time that has come turns into 2, and a time equal to now already counts.
  // The other states pass unchanged whatever their time, even {2, now + 99}, and the stored time
  // is kept in all cases.
  const Case cases[] = {
      {1, now - 5, 2}, {1, now, 2}, {1, now + 5, 1}, {0, 0, 0}, {3, 0, 3}, {2, now + 99, 2},
  };
  for (const auto& c : cases) {
    auto gift = GameGiftVo::parse({2, c.state, c.time});
    EXPECT_EQ(gift->giftVo, config().GetGiftVoBy(2));
    EXPECT_EQ(gift->state, c.expectedState) << c.state << " " << c.time - now;
    EXPECT_EQ(gift->time, c.time);
  }
  GameGiftVo gift;
  gift.giftVo = config().GetGiftVoBy(3);
  gift.state = 1;
  gift.time = 42;
  const SaveGameGiftVo saved = gift.getSaveGameGiftVo();
  // The record's id is the gift type, the same number parse uses to find the table row.
  EXPECT_EQ(saved.id, 3);
  EXPECT_EQ(saved.state, 1);
  EXPECT_EQ(saved.time, 42);
}

TEST_F(GameStateTest, OtherRecordsMapFieldByField) {
  // The braces fill the record fields by position, and most are plain integers. Swapping two
  // fields in a record would still compile, and the checks on the named fields are what would
  // notice it.
  auto level = GameGkVo::parse({1002, 0, 0, 500});
  EXPECT_EQ(level->gkVo, config().GetGkVo(1002));
  EXPECT_EQ(level->time, 500);
  auto challenge = GameGkVo::parse({0, 2, 2, 0});
  // Id 0 marks a challenge without a level, and writing it back gives 0 again, so the null gkVo
  // must not be read.
  EXPECT_EQ(challenge->gkVo, nullptr);
  EXPECT_EQ(challenge->type, 2);
  EXPECT_EQ(challenge->getSaveGameGkVo().id, 0);

  auto achievement = GameChengjiuVo::parse({2, 2, 70});
  EXPECT_NE(achievement->chengjiuVo, config().chengjiuVoAry[1]);  // a copy
  EXPECT_EQ(achievement->chengjiuVo->id, 2);
  const auto savedAchievement = achievement->getSaveGameChengjiuVo();
  EXPECT_EQ(savedAchievement.lv, 2);
  EXPECT_EQ(savedAchievement.num, 70);

  auto skin = GameBuildSkinVo::parse({1015, 40, 0});
  EXPECT_NE(skin->buildSkinVo, config().buildSkinVoAry[3]);
  EXPECT_EQ(skin->num, 40);
  EXPECT_EQ(skin->getSaveGameBuildSkinVo().id, 1015);

  EXPECT_EQ(GameFishVo::parse({3})->fishVo, config().getFishVo(3));
  EXPECT_EQ(GameZaixianVo::parse({2, 2})->state, 2);
  auto piece = GameRoleskinVo::parse({4, 0, 2});
  EXPECT_EQ(piece->roleskinVo, config().GetRoleskinVo(4));
  const auto savedPiece = piece->getSaveGameRoleskinVo();
  EXPECT_EQ(savedPiece.index, 0);
  EXPECT_EQ(savedPiece.state, 2);

  // An absent offer stays null, which leaves its shop place empty.
  EXPECT_EQ(GameShopVo::parse(std::optional<SaveGameShopVo>{}), nullptr);
  auto offer = GameShopVo::parse(SaveGameShopVo{2, 7, 1, 500, 20, 3, 1});
  EXPECT_EQ(offer->buyGold, 500);
  EXPECT_EQ(offer->food_type, 1);
  EXPECT_EQ(offer->getSaveGameShopVo().buyZuan, 20);

  auto scores = GameMinGameVo::parse({10, 20, 30});
  EXPECT_EQ(scores->ddsHighScore, 20);
  EXPECT_EQ(scores->getSaveGameMinGameVo().dyHighScore, 30);

  auto skill = GameSkillVo::parse({2, 15});
  EXPECT_EQ(skill->skillVo, config().GetSkillVoBy(2));
  EXPECT_EQ(skill->getSaveGameSkillVo().skillval, 15);
}

}  // namespace
