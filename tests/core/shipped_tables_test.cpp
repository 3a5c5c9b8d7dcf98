/*
 * Loads the game's real data tables afresh for each test and checks properties that span rows or
 * tables, such as unbroken ids, references that resolve and one default per slot. It runs no game
 * rules; it uses ConfigManager's lists and lookups alone. An edit to the data can therefore fail
 * here with no change to the code, and a deliberate change of a table's size needs the matching
 * number changed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/GiftVo.h"
#include "core/config/GkVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SkillVo.h"
#include "core/config/WoVo.h"

namespace {

// The tables the game ships with load cleanly and hold what the rules and views rely on.
class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory has to be set before initData, which loads from it. If loading fails, the
    // fatal check in SetUp keeps the test body from running on empty tables.
    config.setAssetsDir(PETNEST_ASSETS_DIR);
    std::string error;
    ASSERT_TRUE(config.initData(&error)) << error;
  }
  ConfigManager config;
};

TEST_F(ShippedTablesTest, EveryGiftRestoresToItsOwnKindAndHasPetsToGive) {
  std::set<int> petTypes;
  for (const auto& pet : config.petVoAry) petTypes.insert(pet->type);
  ASSERT_FALSE(config.giftVoAry.empty());
  for (const auto& gift : config.giftVoAry) {
    // The id and the type must be equal, so that either one leads back to the same gift.
    EXPECT_EQ(gift->id, gift->type) << "gift " << gift->id;
    EXPECT_TRUE(petTypes.count(gift->type)) << "no pets of gift type " << gift->type;
  }
  // The first two boxes give these species.
  EXPECT_NE(config.GetPetVoBy(3), nullptr);
  EXPECT_NE(config.GetPetVoBy(7), nullptr);
}

TEST_F(ShippedTablesTest, NestsRunOneToThirtyFiveAndEveryNestCanBeUnlocked) {
  ASSERT_EQ(config.woVoAry.size(), 35u);
  int highestTier = 0;
  for (size_t i = 0; i < config.woVoAry.size(); ++i) {
    // Ids start at 1 and follow the list order, so nest n sits at index n - 1. A gap, a duplicate
    // or a reordered row fails here.
    EXPECT_EQ(config.woVoAry[i]->id, static_cast<int>(i) + 1);
    highestTier = std::max(highestTier, config.woVoAry[i]->type);
  }
  std::set<int> species;
  for (const auto& pet : config.petVoAry) species.insert(pet->id);
  // A nest of tier t asks for 4t - 4 different kinds, for example 4 at tier 2. There must be
  // enough species for the highest tier, or its nests could never be bought.
  EXPECT_GE(static_cast<int>(species.size()), 4 * highestTier - 4);
}

TEST_F(ShippedTablesTest, EverySkillHasAValueRangeForEveryPetTier) {
  int highestTier = 0;
  for (const auto& pet : config.petVoAry) highestTier = std::max(highestTier, pet->type);
  std::set<int> kinds;
  for (const auto& skill : config.skillVoAry) {
    kinds.insert(skill->type);
    // The ranges are separated by '#', so three ranges contain two signs and count as 3. An empty
    // text would still count as 1.
    const auto pairs = std::count(skill->buff.begin(), skill->buff.end(), '#') + 1;
    EXPECT_GE(pairs, highestTier) << "skill " << skill->id;
  }
  // Compared as a whole set, so a new kind fails just as a missing one does.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShippedTablesTest, SkinsAndRolePiecesTheRewardsNameExist) {
  const auto skin = config.getBuildSkinVo(1015);
  ASSERT_NE(skin, nullptr);
  EXPECT_GT(skin->num, 0) << "1015 is a collectable skin";
  for (int type = 1; type <= 8; ++type) {
    int defaults = 0;
    for (const auto& s : config.buildSkinVoAry)
      defaults += s->type == type && s->num == 0 && s->buff == 0;
    // Exactly one: with none a building type has no starting look, and with two the choice would
    // be ambiguous.
    EXPECT_EQ(defaults, 1) << "building type " << type;
  }
  EXPECT_TRUE(std::any_of(config.roleskinVoAry.begin(), config.roleskinVoAry.end(),
                          [](const auto& piece) { return piece->img == "1001_1"; }));
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_NE(config.GetDefaultRoleskinVo(slot), nullptr) << "role slot " << slot;
  }
}

TEST_F(ShippedTablesTest, AllSeventySevenLevelsHaveTheirTexts) {
  ASSERT_EQ(config.gkVoAry.size(), 77u);
  // Together with the size of 77, finding each id in this range leaves no room for duplicates or
  // ids outside it.
  for (int id = 1001; id <= 1077; ++id) {
    const auto level = config.GetGkVo(id);
    ASSERT_NE(level, nullptr) << id;
    EXPECT_FALSE(level->title.empty()) << id;
    EXPECT_FALSE(level->cont.empty()) << id;
    EXPECT_FALSE(level->gcont.empty()) << id;
  }
}

TEST_F(ShippedTablesTest, TravelLinesAndSignInDaysAreComplete) {
  EXPECT_GE(config.treventVoAry.size(), 20u);
  for (int day = 1; day <= 7; ++day) EXPECT_NE(config.GetDay7Vo(day), nullptr) << day;
  std::set<int> achievementTypes;
  for (const auto& a : config.chengjiuVoAry) achievementTypes.insert(a->type);
  for (int type = 1; type <= 11; ++type) EXPECT_TRUE(achievementTypes.count(type)) << type;
}

}  // namespace
