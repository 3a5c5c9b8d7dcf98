/*
 * Exercises the config tables from JSON text to the values the game draws from them: load order,
 * lookups, lists, weighted draws and the one-line errors for bad data. Each test starts with the
 * fixture tables loaded; a test that needs other rows takes the set from EmptyTables, changes a
 * few entries and loads that instead. Exact draw tests install a recording generator with scripted
 * values, then check both the row chosen and the bounds that were asked for. The statistical ones
 * use a seeded generator and compare frequencies. Scripted values are used up in call order, so a
 * change in the number or order of draws inside the code under test breaks these tests even when
 * the odds stay the same.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/config/BuildSkinVo.h"
#include "core/config/ChengjiuVo.h"
#include "core/config/ConfigManager.h"
#include "core/config/FishVo.h"
#include "core/config/GiftVo.h"
#include "core/config/JiesuoVo.h"
#include "core/config/PetVo.h"
#include "core/config/RoleskinVo.h"
#include "core/config/SkillVo.h"
#include "core/config/SuitVo.h"
#include "core/config/Travel_eventVo.h"
#include "core/state/GameSkillVo.h"
#include "core/tools/DataTool.h"
#include "support/CoreFixture.h"
#include "support/RangeRecordingRandom.h"

namespace {

// The path is joined by literal concatenation, so PETNEST_SOURCE_DIR has to be defined as a quoted
// string.
const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

using Bounds = std::pair<int64_t, int64_t>;

// Gives each test freshly loaded fixture tables, so a test may replace or modify them without
// affecting the next one.
class ConfigManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
  }
  // Queues the values in the order the code will draw them and makes the recorder the current
  // generator. The returned reference lets the test read the recorded bounds afterwards.
  RangeRecordingRandom& Record(std::initializer_list<double> values) {
    for (double v : values) recorder.Push(v);
    Random::Set(&recorder);
    return recorder;
  }
  // A member, so it stays alive for the whole test body while Random points to it. The loops over
  // cases use a local recorder instead, which starts with empty records in each round.
  RangeRecordingRandom recorder;
};

// Besides the sizes, rows at both ends of the pet table are checked by position, so a load that
// sorted or reversed the rows would fail.
TEST_F(ConfigManagerTest, LoadsEveryTableInFileOrder) {
  ASSERT_EQ(config().petVoAry.size(), 5u);
  EXPECT_EQ(config().petVoAry[0]->id, 101);
  EXPECT_EQ(config().petVoAry[0]->sname, "小白猫");
  EXPECT_EQ(config().petVoAry[4]->like, "飞盘");
  EXPECT_EQ(config().woVoAry.size(), 10u);
  EXPECT_EQ(config().giftVoAry.size(), 3u);
  EXPECT_EQ(config().skillVoAry[0]->buff, "10_20#20_40#40_80");
  EXPECT_EQ(config().buildSkinVoAry.size(), 5u);
  EXPECT_EQ(config().fishVoAry.size(), 4u);
  EXPECT_EQ(config().chengjiuVoAry.size(), 4u);
  EXPECT_EQ(config().zaixianVoAry.size(), 3u);
  EXPECT_EQ(config().day7VoAry.size(), 7u);
  EXPECT_EQ(config().roleskinVoAry.size(), 8u);
  EXPECT_EQ(config().suitVoAry[1]->body_2, "");
  EXPECT_EQ(config().gkVoAry.size(), 3u);
  EXPECT_EQ(config().treventVoAry.size(), 3u);
  EXPECT_EQ(config().jiesuoVoAry[0]->cost, "K_5");
}

TEST_F(ConfigManagerTest, ReadsTheTablesInTheFixedOrder) {
  std::vector<std::string> asked;
  auto tables = EmptyTables();
  // The loader notes each key as it is asked for, then answers with a loadable table so that the
  // load runs through to the end.
  config().setTextLoader([&](const std::string& key) -> std::optional<std::string> {
    asked.push_back(key);
    return tables[key];
  });
  ASSERT_TRUE(config().initData());
  // The whole list is compared, so each of the 14 tables must be read exactly once. The order is
  // visible outside too: it decides which error is reported when several tables are bad.
  const std::vector<std::string> expected = {
      "config/jiesuo",       "config/chengjiu", "config/buildSkin", "config/fish",
      "config/zaixian",      "config/day7",     "config/roleskin",  "config/gk",
      "config/travel_event", "config/suit",     "config/wo",        "config/pet",
      "config/skill",        "config/gift"};
  EXPECT_EQ(asked, expected);
}

// Duplicate ids are not a load error. Both rows stay in the table and the lookup stops at the
// first, so id 7 gives "first" and building skin 5 gives num 3, not 9.
TEST_F(ConfigManagerTest, LookupsByIdReturnTheEarliestRowOrNone) {
  auto tables = EmptyTables();
  tables["config/pet"] = R"([
    {"id": 7, "sname": "first", "type": 1, "race": 1, "get": 0, "img": "a", "produce": 1, "cost": 0, "frame": 1, "weight": "", "like": ""},
    {"id": 7, "sname": "second", "type": 1, "race": 1, "get": 0, "img": "b", "produce": 2, "cost": 0, "frame": 1, "weight": "", "like": ""}])";
  tables["config/buildSkin"] = R"([
    {"id": 5, "type": 1, "img": 1, "num": 3, "buff": 0, "weight": 0},
    {"id": 5, "type": 1, "img": 2, "num": 9, "buff": 0, "weight": 0}])";
  LoadTables(tables);
  EXPECT_EQ(config().GetPetVoBy(7)->sname, "first");
  EXPECT_EQ(config().getBuildSkinVo(5)->num, 3);
  EXPECT_EQ(config().GetPetVoBy(8), nullptr);
  EXPECT_EQ(config().getBuildSkinVo(6), nullptr);
}

// A miss is a null pointer, not an error or a default row, so callers have to test the result
// before using it.
TEST_F(ConfigManagerTest, LookupsOfUnknownIdsReturnNone) {
  EXPECT_EQ(config().GetWoVoBy(99), nullptr);
  EXPECT_EQ(config().GetSkillVoBy(99), nullptr);
  EXPECT_EQ(config().GetGkVo(99), nullptr);
  EXPECT_EQ(config().GetTreventVo(99), nullptr);
  EXPECT_EQ(config().GetRoleskinVo(99), nullptr);
  EXPECT_EQ(config().GetDay7Vo(99), nullptr);
  EXPECT_EQ(config().getZaixianVo(99), nullptr);
  EXPECT_EQ(config().getFishVo(99), nullptr);
  EXPECT_EQ(config().getChengjiuVo(99), nullptr);
  // These two take a gift type and a skin slot, not a row id.
  EXPECT_EQ(config().GetGiftVoBy(9), nullptr);
  EXPECT_EQ(config().GetDefaultRoleskinVo(9), nullptr);
}

// The ids 10, 20 and 30 are kept apart from the types 1 and 2, so a lookup by the wrong field
// would show. Type 2 fits rows 20 and 30 and the earlier one wins; 10 is only an id, so it finds
// nothing.
TEST_F(ConfigManagerTest, GiftLookupMatchesTypeNotId) {
  auto tables = EmptyTables();
  tables["config/gift"] = R"([
    {"id": 10, "sname": "a", "type": 1, "time": 1, "gl": 1},
    {"id": 20, "sname": "b", "type": 2, "time": 1, "gl": 1},
    {"id": 30, "sname": "c", "type": 2, "time": 1, "gl": 1}])";
  LoadTables(tables);
  EXPECT_EQ(config().GetGiftVoBy(2)->id, 20);
  EXPECT_EQ(config().GetGiftVoBy(10), nullptr);
}

TEST_F(ConfigManagerTest, CopiesAreIndependentOfTheTable) {
  // This list holds copies: writing 77 into its first entry must leave the table's first row at 0.
  auto defaults = config().getMRBuildSkinVoAry();
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0]->id, 1001);
  EXPECT_EQ(defaults[1]->id, 1003);
  defaults[0]->num = 77;
  EXPECT_EQ(config().buildSkinVoAry[0]->num, 0);

  auto achievements = config().getChengjiuVoAry();
  ASSERT_EQ(achievements.size(), 4u);
  achievements[0]->param = "999";
  EXPECT_EQ(config().chengjiuVoAry[0]->param, "1");
  auto single = config().getChengjiuVo(2);
  // The pointers differ while the text is equal, which shows a copy and not the row itself.
  EXPECT_NE(single, config().chengjiuVoAry[1]);
  EXPECT_EQ(single->desc, config().chengjiuVoAry[1]->desc);

  // Lists by type share the rows.
  auto ofType = config().getBuildSkinVoAry(2);
  ASSERT_EQ(ofType.size(), 2u);
  // Pointer equality: this is the table's own row, so a change made through this list would change
  // the table for everyone.
  EXPECT_EQ(ofType[1], config().buildSkinVoAry[3]);
}

TEST_F(ConfigManagerTest, ListsByType) {
  // Type -1 stands for no filter and returns all four rows, while a type that no row has gives an
  // empty list.
  EXPECT_EQ(config().getFishVoAry(-1).size(), 4u);
  auto rare = config().getFishVoAry(3);
  ASSERT_EQ(rare.size(), 2u);
  EXPECT_EQ(rare[0]->id, 2);
  EXPECT_EQ(rare[1]->id, 3);
  EXPECT_TRUE(config().getFishVoAry(2).empty());
  EXPECT_EQ(config().GetRoleskinVoAry(1).size(), 3u);
  EXPECT_EQ(config().GetDefaultRoleskinVo(1)->img, "1001_1");
  EXPECT_EQ(config().GetDefaultRoleskinVo(2)->img, "1001_2");
  // Slot 3 has no free piece.
  EXPECT_EQ(config().GetDefaultRoleskinVo(3), nullptr);
  // Compares addresses: the suit list is returned by reference, so it is the live table and not a
  // snapshot.
  EXPECT_EQ(&config().GetSuitVoAry(), &config().suitVoAry);
}

// Three fixture rows have type 1, so the draw asks for an index from 0 up to but not including 3.
// The scripted 2 picks the third of them, id 103.
TEST_F(ConfigManagerTest, PetOfATypeIsDrawnUniformlyAmongItsRows) {
  auto& random = Record({2});
  EXPECT_EQ(config().GetPetVoByT(1)->id, 103);
  ASSERT_EQ(random.ranges.size(), 1u);
  EXPECT_EQ(random.ranges[0], Bounds(0, 3));
  EXPECT_EQ(config().GetPetVoByT(9), nullptr);
}

TEST_F(ConfigManagerTest, GiftDrawWeighsLaterRowsByQuality) {
  // Weights 60, 30, 10. Quality 0: 60/30/10 of 100; quality 1: 60/60/20 of 140 (43/43/14 %).
  struct Case {
    double qgl;
    double r;
    int gift;  // 0 = none
  };
  // Each limit belongs to the next row. At quality 0 the running sums are 60, 90 and 100, so 59.99
  // gives gift 1 and 60 gives gift 2. Quality 1 doubles the second and third weights but not the
  // first, which moves the sums to 60, 120 and 140: 119.99 is still gift 2 and 120 is gift 3. A
  // roll equal to the total lies past the last row and gives none.
  const Case cases[] = {
      {0, 0, 1},     {0, 59.99, 1},  {0, 60, 2},    {0, 89.99, 2}, {0, 90, 3},
      {0, 99.99, 3}, {0, 100, 0},    {1, 59.99, 1}, {1, 60, 2},    {1, 119.99, 2},
      {1, 120, 3},   {1, 139.99, 3}, {1, 140, 0},
  };
  for (const auto& c : cases) {
    RangeRecordingRandom random;
    random.Push(c.r);
    Random::Set(&random);
    auto gift = config().GetRandomGiftVo(c.qgl);
    EXPECT_EQ(gift ? gift->id : 0, c.gift) << "qgl " << c.qgl << " r " << c.r;
    ASSERT_EQ(random.uniforms.size(), 1u);
    // The upper bound must be the sum after the quality is applied. Rolling against the plain 100
    // at quality 1 would leave gift 3 out of reach, since it starts at 120.
    EXPECT_DOUBLE_EQ(random.uniforms[0].second, c.qgl == 0 ? 100 : 140);
  }
}

TEST_F(ConfigManagerTest, GiftDrawChancesWithQualityOne) {
  Seed(7);
  // Indexed directly by gift id, 1 to 3; slot 0 stays unused.
  int counts[4] = {0, 0, 0, 0};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[config().GetRandomGiftVo(1)->id];
  // With 20000 draws the standard deviation of a share near 0.43 is about 0.0035, so a tolerance
  // of 0.02 leaves ample room for chance but still catches a wrong weight.
  EXPECT_NEAR(counts[1] / double(draws), 60.0 / 140, 0.02);
  EXPECT_NEAR(counts[2] / double(draws), 60.0 / 140, 0.02);
  EXPECT_NEAR(counts[3] / double(draws), 20.0 / 140, 0.02);
}

TEST_F(ConfigManagerTest, DrawsOnEmptyTablesGiveNone) {
  LoadTables(EmptyTables());
  EXPECT_EQ(config().GetRandomGiftVo(0), nullptr);
  EXPECT_EQ(config().GetPetVoByT(1), nullptr);
  // The skill draw differs from the others: it returns an object even when there is nothing to
  // draw. Callers have to check its skillVo, not the returned pointer.
  auto skill = config().GetRanGameSkillVo(1);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->skillVo, nullptr);
  EXPECT_EQ(skill->skillval, 0);
  EXPECT_EQ(config().getRandomSkin(), nullptr);
  EXPECT_TRUE(config().GetTreventVo2Ary().empty());
}

TEST_F(ConfigManagerTest, SkillDrawByWeightThenValueForTheQuality) {
  // gl 40, 30, 10, 10, 10: a in [0, 100).
  struct Case {
    double a;
    int skill;
  };
  // The running sums are 40, 70, 80, 90 and 100, so 39 is the last roll for skill 1 and 40 the
  // first for skill 2. Only this first roll is scripted, because the value that follows is not
  // checked in the loop.
  for (const Case c :
       {Case{0, 1}, Case{39, 1}, Case{40, 2}, Case{69, 2}, Case{70, 3}, Case{99, 5}}) {
    RangeRecordingRandom random;
    random.Push(c.a);
    Random::Set(&random);
    auto skill = config().GetRanGameSkillVo(2);
    ASSERT_NE(skill->skillVo, nullptr);
    EXPECT_EQ(skill->skillVo->id, c.skill) << c.a;
    EXPECT_EQ(random.ranges[0], Bounds(0, 100));
  }
  // The value roll follows: quality 2 of "10_20#20_40#40_80", low branch.
  auto& random = Record({0, 10, 25});
  // The three scripted values are used in turn: 0 picks skill 1, 10 is below 70 and takes the
  // lower half of the pair, and 25 is the value itself. Quality 2 selects "20_40", whose middle is
  // 30, hence the last range of 20 to 30.
  auto skill = config().GetRanGameSkillVo(2);
  EXPECT_EQ(skill->skillVo->id, 1);
  EXPECT_EQ(skill->skillval, 25);
  ASSERT_EQ(random.ranges.size(), 3u);
  EXPECT_EQ(random.ranges[2], Bounds(20, 30));
}

// The quality, counted from 1, selects one of the pairs separated by #. A roll under 70 then takes
// the half below the pair's middle, any other roll the half above it.
TEST_F(ConfigManagerTest, SkillValueRangesByQuality) {
  SkillVo skill;
  skill.buff = "10_20#20_40#40_80";
  struct Case {
    int quality;
    double c;
    std::pair<int64_t, int64_t> range;
  };
  // 69 and 70 sit on either side of the branch. For quality 3 the pair is 40_80 with middle 60, so
  // a roll of 80 draws from 60 to 80; for quality 1 the pair is 10_20, so a roll of 10 draws from
  // 10 to 15.
  const Case cases[] = {
      {2, 0, {20, 30}},  {2, 69, {20, 30}}, {2, 70, {30, 40}},
      {2, 99, {30, 40}}, {1, 10, {10, 15}}, {3, 80, {60, 80}},
  };
  for (const auto& c : cases) {
    RangeRecordingRandom random;
    // Scripts only the branch roll. The second draw matters for its bounds alone, not for the
    // number it returns.
    random.Push(c.c);
    Random::Set(&random);
    DataTool::GetRandBuff(c.quality, skill);
    ASSERT_EQ(random.ranges.size(), 2u);
    EXPECT_EQ(random.ranges[0], Bounds(0, 100));
    EXPECT_EQ(random.ranges[1], c.range) << "quality " << c.quality << " c " << c.c;
  }
  // Over many rolls quality 2 gives 20-29 about 70 % of the time and never leaves 20-39.
  Seed(3);
  int low = 0;
  for (int i = 0; i < 10000; ++i) {
    const int v = DataTool::GetRandBuff(2, skill);
    ASSERT_GE(v, 20);
    // The upper bound is exclusive, so 40 itself can never come up.
    ASSERT_LE(v, 39);
    // Values under 30 can only come from the lower half, so this counts how often that branch was
    // taken.
    if (v < 30) ++low;
  }
  EXPECT_NEAR(low / 10000.0, 0.7, 0.03);
}

TEST_F(ConfigManagerTest, SkillValuePairWithTheSameMidGivesIt) {
  SkillVo skill;
  // The middle of 5 and 6 rounds down to 5, so the lower half has no width and the upper half
  // holds only 5. Many rolls are made so that both branches are met.
  skill.buff = "5_6";
  Seed(11);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(DataTool::GetRandBuff(1, skill), 5);
  // A quality without a pair gives 0 rather than reading past the text.
  EXPECT_EQ(DataTool::GetRandBuff(2, skill), 0);
  // Qualities start at 1, so 0 has no pair either.
  EXPECT_EQ(DataTool::GetRandBuff(0, skill), 0);
}

// Weights 10 and 30 give running sums of 10 and 40: rolls 0 to 9 fall to skin 1002 and 10 to 39 to
// skin 1015. Rows of weight 0 add nothing to the sum and are passed over.
TEST_F(ConfigManagerTest, SkinDrawSkipsRowsWithoutWeight) {
  // Weighted rows: 1002 (10), 1015 (30): a in [0, 40).
  for (const auto& [a, id] : {std::pair{0.0, 1002}, {9.0, 1002}, {10.0, 1015}, {39.0, 1015}}) {
    RangeRecordingRandom random;
    random.Push(a);
    Random::Set(&random);
    EXPECT_EQ(config().getRandomSkin()->id, id) << a;
    EXPECT_EQ(random.ranges[0], Bounds(0, 40));
  }
  auto tables = EmptyTables();
  tables["config/buildSkin"] = R"([
    {"id": 1, "type": 1, "img": 1, "num": 0, "buff": 0, "weight": 0},
    {"id": 2, "type": 1, "img": 2, "num": 0, "buff": 0, "weight": 0}])";
  LoadTables(tables);
  // When no row has a weight the draw still yields a skin, here the last row. Only an empty table
  // gives none.
  EXPECT_EQ(config().getRandomSkin()->id, 2);
}

TEST_F(ConfigManagerTest, TwoDifferentTravelLines) {
  Seed(5);
  for (int i = 0; i < 100; ++i) {
    auto lines = config().GetTreventVo2Ary();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0]->id, lines[1]->id);
  }
  // Both draws use index 1 yet give different rows: the row picked first is out of the second
  // draw, so the same index now lands on id 3.
  Record({1, 1});
  auto lines = config().GetTreventVo2Ary();
  EXPECT_EQ(lines[0]->id, 2);
  EXPECT_EQ(lines[1]->id, 3);

  auto tables = EmptyTables();
  tables["config/travel_event"] = R"([{"id": 4, "desc": "only"}])";
  LoadTables(tables);
  // With a single row the list is shorter instead of repeating it, so callers must go by its size
  // and not assume two lines.
  ASSERT_EQ(config().GetTreventVo2Ary().size(), 1u);
}

TEST_F(ConfigManagerTest, BadTablesFailWithOneLineNamingTableRowAndField) {
  // A valid row to put in front of a bad one. It moves the fault to a later index, which shows
  // that rows are counted from 0 and that the number in the message is the bad row's.
  const std::string goodPet =
      R"({"id": 1, "sname": "a", "type": 1, "race": 1, "get": 0, "img": "a", "produce": 40, "cost": 0, "frame": 1, "weight": "", "like": ""})";
  struct Case {
    const char* name;
    std::optional<std::string> petTable;  // nullopt = missing
    // The full message, or only its beginning when the text ends in a space.
    std::string error;
  };
  // Values are never converted: the text "40" is no integer and 1.5 is not cut to 1. An id of
  // 3000000000 is above 2147483647, the 32-bit limit. A default covers only an absent field, so a
  // "get" of the wrong type still fails. The misspelt row leaves out "cost", which has a default;
  // without the check for unknown names it would load with cost 0 and the typo would go unnoticed.
  const Case cases[] = {
      {"missing table", std::nullopt, "config/pet: table not found"},
      {"not JSON", "[{\"id\": 1,", "config/pet: not valid JSON (byte "},
      {"not an array", "{}", "config/pet: must be a JSON array of rows"},
      {"row not an object", "[" + goodPet + ", 5]", "config/pet row 1: must be a JSON object"},
      {"text for a number",
       "[" + goodPet + ", " + goodPet + ", " + goodPet +
           R"(, {"id": 4, "sname": "d", "type": 1, "race": 1, "get": 0, "img": "d", "produce": "40", "cost": 0, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 3: field \"produce\" must be an integer"},
      {"number for a text",
       R"([{"id": 1, "sname": 5, "type": 1, "race": 1, "get": 0, "img": "a", "produce": 40, "cost": 0, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: field \"sname\" must be a text"},
      {"fraction for an integer",
       R"([{"id": 1, "sname": "a", "type": 1.5, "race": 1, "get": 0, "img": "a", "produce": 40, "cost": 0, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: field \"type\" must be an integer"},
      {"missing field",
       "[" + goodPet +
           R"(, {"id": 2, "sname": "b", "type": 1, "race": 1, "get": 0, "img": "b", "produce": 40, "cost": 0, "frame": 1, "weight": ""}])",
       "config/pet row 1: field \"like\" is missing"},
      {"too big for 32 bits",
       R"([{"id": 3000000000, "sname": "a", "type": 1, "race": 1, "get": 0, "img": "a", "produce": 40, "cost": 0, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: field \"id\" is out of range for a 32-bit integer"},
      {"null for a text",
       R"([{"id": 1, "sname": null, "type": 1, "race": 1, "get": 0, "img": "a", "produce": 40, "cost": 0, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: field \"sname\" must be a text"},
      {"text for an integer that has a default",
       R"([{"id": 1, "sname": "a", "type": 1, "race": 1, "get": "0", "img": "a", "produce": 40, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: field \"get\" must be an integer"},
      {"misspelt field",
       R"([{"id": 1, "sname": "a", "type": 1, "race": 1, "img": "a", "produce": 40, "cots": 5, "frame": 1, "weight": "", "like": ""}])",
       "config/pet row 0: \"cots\" is not a field of this table"},
  };
  for (const auto& c : cases) {
    // The other tables stay loadable, so the pet table is the only one that can be reported.
    auto tables = EmptyTables();
    if (c.petTable) {
      tables["config/pet"] = *c.petTable;
    } else {
      // Erasing the key makes the loader find no table at all, which is a different error from
      // text that cannot be parsed.
      tables.erase("config/pet");
    }
    config().setTextLoader(MemoryLoader(tables));
    std::string error;
    EXPECT_FALSE(config().initData(&error)) << c.name;
    if (c.error.back() == ' ') {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;  // position varies
    } else {
      EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

// Each table here omits only its optional fields. Fields that are present are checked as well,
// such as frame 3 and the suit's attribute, to show that defaults do not overwrite given values.
TEST_F(ConfigManagerTest, RowsMayLeaveOutFieldsThatHaveADefault) {
  auto tables = EmptyTables();
  tables["config/pet"] =
      R"([{"id": 7, "sname": "a", "type": 1, "race": 2, "img": "a", "produce": 40, "frame": 3, "weight": "1kg", "like": "fish"}])";
  tables["config/suit"] =
      R"([{"id": 1, "sname": "s", "head": "h", "body_1": "b", "attribute": "5_1"}])";
  tables["config/buildSkin"] = R"([{"id": 3, "type": 1, "img": 3, "num": 0}])";
  tables["config/fish"] = R"([{"id": 1, "sname": "f", "type": 2, "img": "1"}])";
  tables["config/chengjiu"] =
      R"([{"id": 1, "img": 1, "type": 1, "param": "1", "maxlv": 3, "desc": "d", "chengjiu": "c"}])";
  config().setTextLoader(MemoryLoader(tables));
  std::string error;
  ASSERT_TRUE(config().initData(&error)) << error;

  const auto pet = config().GetPetVoBy(7);
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->get, 0);
  EXPECT_EQ(pet->cost, 0);
  EXPECT_EQ(pet->frame, 3);
  const auto& suit = *config().GetSuitVoAry().at(0);
  EXPECT_EQ(suit.body_2, "");
  EXPECT_EQ(suit.foot, "");
  EXPECT_EQ(suit.attribute, "5_1");
  const auto skin = config().getBuildSkinVo(3);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->buff, 0);
  EXPECT_EQ(skin->weight, 0);
  EXPECT_EQ(config().getFishVo(1)->buff, 0);
  EXPECT_EQ(config().getChengjiuVo(1)->reward, 0);
}

// The gift table is read last, so by the time it fails the 13 others have been read without error.
// The five fixture pets must still be there: new tables take effect only once all have passed.
// Storing each one as it was read would leave the pet table empty here.
TEST_F(ConfigManagerTest, AFailedLoadKeepsTheTablesAlreadyLoaded) {
  auto tables = EmptyTables();
  tables["config/gift"] = "not json";
  config().setTextLoader(MemoryLoader(tables));
  EXPECT_FALSE(config().initData());
  EXPECT_EQ(config().petVoAry.size(), 5u);
  EXPECT_EQ(config().giftVoAry.size(), 3u);
}

// Both tables are bad, and they are set in the opposite of load order. Achievements are read
// second and gifts last, so the load must stop at the achievements.
TEST_F(ConfigManagerTest, TheFirstBadTableInLoadOrderIsReported) {
  auto tables = EmptyTables();
  tables["config/gift"] = "[1]";
  tables["config/chengjiu"] = "[1]";
  config().setTextLoader(MemoryLoader(tables));
  std::string error;
  EXPECT_FALSE(config().initData(&error));
  EXPECT_EQ(error, "config/chengjiu row 0: must be a JSON object");
}

TEST_F(ConfigManagerTest, FileLoaderReportsAMissingFolder) {
  // From here the tables come from files again. A missing folder has no message of its own: it
  // shows up as the first table in load order not being found.
  config().setAssetsDir(kFixtures + "/nowhere");
  std::string error;
  EXPECT_FALSE(config().initData(&error));
  EXPECT_EQ(error, "config/jiesuo: table not found");
}

}  // namespace
