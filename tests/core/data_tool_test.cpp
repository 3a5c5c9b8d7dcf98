/*
 * Exercises the static DataTool helpers that pay out rewards, draw random ones, count achievement
 * progress and show the guide hand. A typical test sets up the player through gm(), scripts the
 * random draws where chance is involved, makes one call, then reads the result from several
 * places: the player's counts, the prompt texts, the posted events and the save calls. Those
 * recorders belong to the fixture and keep adding up within a test, so the indexes and totals
 * expected later in a test depend on the calls made earlier in it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/config/GiftVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "support/CoreFixture.h"
#include "support/RangeRecordingRandom.h"

namespace {

// The path is built by joining adjacent string literals, so the build has to define
// PETNEST_SOURCE_DIR as a quoted string.
const std::string kFixtures = PETNEST_SOURCE_DIR "/tests/core/fixtures";

class DataToolTest : public CoreTest {
 protected:
  // The base setup goes first and the tables load on top of it. Ids used below, such as skins 1002
  // and 1015 or achievements 1 to 3, are looked up in these tables, so changing a fixture table
  // can change the expected numbers here.
  void SetUp() override {
    CoreTest::SetUp();
    LoadFixtureTables(kFixtures);
  }
};

TEST_F(DataToolTest, GoldRewardIsMultipliedAndFliesFromItsIcon) {
  // One recorder listens to all three names and keeps a single list in posting order, which is
  // what lets the test check positions across different events.
  EventRecorder events({GameEvent::gold_fly, GameEvent::update_base, GameEvent::update_buy});
  auto reward = ChildParamVo::Reward("gold", 0, 100);
  reward.setPos(1.5f, -2, 0);
  DataTool::chulijiangli({reward}, 2);
  EXPECT_EQ(gm().gold, 200);
  EXPECT_EQ(prompts.texts, std::vector<std::string>{"获得200金币"});
  ASSERT_EQ(events.Count("gold_fly"), 1);
  const auto& fly = events.posts[1];  // after addGold's "updateBuy"
  EXPECT_EQ(fly.name, "gold_fly");
  EXPECT_FLOAT_EQ(fly.payload.valVec3.x, 1.5f);
  EXPECT_FLOAT_EQ(fly.payload.valVec3.y, -2);
  EXPECT_EQ(events.posts.back().name, "update_base");
  EXPECT_EQ(store->saveDataCalls, 1);
  // The order matters: a save written before the base section is refreshed would miss the new
  // gold.
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveBaseData"));
}

// Gold, diamonds and tickets stop at the largest count their field holds; a reward never
// wraps a rich player's count round to a negative one.
TEST_F(DataToolTest, CountsSaturateAtTheirTypeMaximum) {
  constexpr int64_t kGoldMax = std::numeric_limits<int64_t>::max();
  constexpr int kIntMax = std::numeric_limits<int>::max();
  const struct {
    const char* kind;
    // Held as 64 bits so one table serves both gold and the two int counts; the int cases are cast
    // down when they are loaded.
    int64_t start;
    int64_t amount;
    // Multiplier applied to the amount. In the second gold row the doubled amount alone already
    // passes the maximum, so the multiplication has to saturate as well as the addition.
    int bs;
    int64_t expected;
  } cases[] = {
      {"gold", kGoldMax - 5, 100, 1, kGoldMax},
      {"gold", kGoldMax / 2, kGoldMax / 2 + 10, 2, kGoldMax},
      {"zuan", kIntMax - 1, 10, 1, kIntMax},
      {"zuan", 0, 3'000'000'000, 1, kIntMax},
      {"travel", kIntMax - 3, 2, 2, kIntMax},
      {"travel", 7, 5'000'000'000, 2, kIntMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " from " + std::to_string(c.start));
    // The same player is reused for each row, so the counts not under test go back to 0. Wrapping
    // one side in std::string compares the text; two char pointers would compare addresses.
    gm().gold = c.kind == std::string("gold") ? c.start : 0;
    gm().zuan = c.kind == std::string("zuan") ? static_cast<int>(c.start) : 0;
    gm().travelNum = c.kind == std::string("travel") ? static_cast<int>(c.start) : 0;
    DataTool::chulijiangli({ChildParamVo::Reward(c.kind, 0, c.amount)}, c.bs);
    const int64_t now = c.kind == std::string("gold")   ? gm().gold
                        : c.kind == std::string("zuan") ? gm().zuan
                                                        : gm().travelNum;
    EXPECT_EQ(now, c.expected);
  }
  gm().gold = kGoldMax;
  // Adding directly, without going through a reward, has to stop at the maximum too.
  gm().addGold(1);
  EXPECT_EQ(gm().gold, kGoldMax);
}

TEST_F(DataToolTest, EveryRewardKindWithItsPrompt) {
  std::vector<ChildParamVo> rewards = {
      ChildParamVo::Reward("zuan", 0, 5),         ChildParamVo::Reward("travel", 0, 3),
      ChildParamVo::Reward("tili", 0, 2),         ChildParamVo::Reward("food", 1, 4),
      ChildParamVo::Reward("buildskin", 1015, 6), ChildParamVo::Reward("petpatch", 101, 2),
      ChildParamVo::Reward("petbox", 2, 2),       ChildParamVo::Reward("gold", 0, 12000),
  };
  DataTool::chulijiangli(rewards, 1);
  EXPECT_EQ(gm().zuan, 5);
  EXPECT_EQ(gm().travelNum, 3);
  EXPECT_EQ(gm().tlNum, 2);
  // The food kind is the index into this array, so kind 1 with amount 4 fills the middle slot
  // only.
  EXPECT_EQ(gm().petFoodNumAry, (std::vector<int>{0, 4, 0}));
  EXPECT_EQ(gm().getGameBuildSkinVoById(1015)->num, 6);
  // Boxes are not kept as a count: a petbox reward of 2 becomes two separate gift entries, each
  // carrying the box type from the reward.
  ASSERT_EQ(gm().gameGiftVoAry.size(), 2u);
  EXPECT_EQ(gm().gameGiftVoAry[0]->giftVo->type, 2);
  EXPECT_EQ(gm().gold, 12000);
  // Prompts follow the order of the rewards. Gold is worded differently from the rest, and 12000
  // is shortened to 1.2万 (万 is ten thousand), while 200 in the test above is written out in full.
  const std::vector<std::string> expected = {
      "获得钻石x5",     "获得旅行券x3",   "获得体力x2",     "获得宠物粮食x4",
      "获得皮肤碎片x6", "获得宠物碎片x2", "获得宠物盒子x2", "获得1.2万金币",
  };
  EXPECT_EQ(prompts.texts, expected);
  EXPECT_GE(store->Count("saveSkinData"), 1);
  EXPECT_GE(store->Count("savePetData"), 1);
  EXPECT_GE(store->Count("saveGiftData"), 1);
  EXPECT_EQ(store->calls.back(), "saveData");
}

// A reward of nothing is not announced ("获得0金币"); the others beside it still are.
TEST_F(DataToolTest, NothingGainedIsNotAnnounced) {
  DataTool::chulijiangli({ChildParamVo::Reward("gold", 0, 0), ChildParamVo::Reward("zuan", 0, 0),
                          ChildParamVo::Reward("food", 1, 0), ChildParamVo::Reward("travel", 0, 2),
                          ChildParamVo::Reward("petbox", 2, 0)},
                         1);
  EXPECT_EQ(prompts.texts, std::vector<std::string>{"获得旅行券x2"});
  EXPECT_EQ(gm().travelNum, 2);
  EXPECT_TRUE(gm().gameGiftVoAry.empty());
}

// Doubling applies to boxes as well: one petbox of type 1 paid twice gives two gift entries.
TEST_F(DataToolTest, DoubledRewardsDoubleEveryAmount) {
  DataTool::chulijiangli({ChildParamVo::Reward("zuan", 0, 5), ChildParamVo::Reward("food", 0, 1),
                          ChildParamVo::Reward("petbox", 1, 1)},
                         2);
  EXPECT_EQ(gm().zuan, 10);
  EXPECT_EQ(gm().petFoodNumAry[0], 2);
  EXPECT_EQ(gm().gameGiftVoAry.size(), 2u);
  EXPECT_EQ(prompts.texts[0], "获得钻石x10");
}

TEST_F(DataToolTest, AWholeBuildingSkinIsOwnedOutright) {
  // The amount is 0 here and the skin is still granted and announced, unlike the counted kinds,
  // where 0 means nothing was gained. A general check that skips zero amounts would break this
  // reward.
  DataTool::chulijiangli({ChildParamVo::Reward("buildid", 1015, 0)}, 1);
  auto skin = gm().getGameBuildSkinVoById(1015);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->state, GameBuildSkinVo::kOwned);
  EXPECT_EQ(prompts.texts, std::vector<std::string>{"获得建筑皮肤"});
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveSkinData"));
}

TEST_F(DataToolTest, AFoodRewardOfAnUnknownKindIsSkipped) {
  // The valid kinds are 0 to 2, so 3 and -1 are the nearest values outside on either side. Both
  // must be dropped before they are used as an array index.
  DataTool::chulijiangli({ChildParamVo::Reward("food", 3, 1), ChildParamVo::Reward("food", -1, 1)},
                         1);
  EXPECT_EQ(gm().petFoodNumAry, std::vector<int>(3, 0));
  EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(DataToolTest, IconPositionsMeasuredOffScreenAreMovedBack) {
  ChildParamVo vo;
  vo.setPos(10005, 10003, 2);
  EXPECT_FLOAT_EQ(vo.getPos().x, 5);
  EXPECT_FLOAT_EQ(vo.getPos().y, 3);
  EXPECT_FLOAT_EQ(vo.getPos().z, 2);
  // The shift by 10000 needs both x and y to be far out. With only x at 10005 the position stays
  // as given.
  vo.setPos(10005, 3, 0);
  EXPECT_FLOAT_EQ(vo.getPos().x, 10005);
}

TEST_F(DataToolTest, SkinFragmentListsAddUpDrawsOfTheSameSkin) {
  // Weighted skins: 1002 (0-9), 1015 (10-39).
  Script({20, 5, 30});
  auto list = DataTool::getBuildSkinAry(std::vector<int>{3, 4, 5});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].type, "buildskin");
  EXPECT_EQ(list[0].paramInt, 1015);
  EXPECT_EQ(list[0].paramLong, 8);
  EXPECT_EQ(list[1].paramInt, 1002);
  EXPECT_EQ(list[1].paramLong, 4);
}

TEST_F(DataToolTest, SkinFragmentDrawsWithinBounds) {
  RangeRecordingRandom random;
  // The amounts are drawn first, then the skins. The first two values settle the amounts as 6 and
  // 3 (the scripted 0 lies below the range and comes out as its lower end), then 3 picks skin 1002
  // and 39 picks 1015.
  for (double v : {6, 0, 3, 39}) random.Push(v);
  Random::Set(&random);
  auto list = DataTool::getBuildSkinAry(3, 6, 2);
  // Stops the test here if too few draws were made, since the next lines index into the list.
  ASSERT_GE(random.ranges.size(), 4u);
  EXPECT_EQ(random.ranges[0], (std::pair<int64_t, int64_t>(3, 7)));  // 3..6 inclusive
  EXPECT_EQ(random.ranges[1], (std::pair<int64_t, int64_t>(3, 7)));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].paramInt, 1002);
  EXPECT_EQ(list[0].paramLong, 6);
  EXPECT_EQ(list[1].paramInt, 1015);
  EXPECT_EQ(list[1].paramLong, 3);
}

TEST_F(DataToolTest, FoodKindsAreDrawnSixtyFiveToThirtyFive) {
  // 64 and 65 sit on either side of the boundary, and 0 and 99 are the ends. Only the first pair
  // names its type; the element type of the list is deduced from it.
  for (const auto& [c, kind] : {std::pair{0.0, 0}, {64.0, 0}, {65.0, 1}, {99.0, 1}}) {
    Script({c});
    const auto food = DataTool::getRandomFood();
    EXPECT_EQ(food.type, "food");
    EXPECT_EQ(food.paramInt, kind) << c;
    EXPECT_EQ(food.paramLong, 1);
  }
}

TEST_F(DataToolTest, PetBoxUsesThePlayersQualityChance) {
  Script({65});
  auto box = DataTool::getPetBox();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].type, "petbox");
  EXPECT_EQ(box[0].paramInt, 2);
  EXPECT_EQ(box[0].paramLong, 1);
}

TEST_F(DataToolTest, SkillTexts) {
  EXPECT_EQ(DataTool::ShowSkillStr(1, 5), "每分钟额外获得金币+5");
  // Kind 2 is the only one shown as a percentage; kind 1 has the same wording with a flat amount.
  EXPECT_EQ(DataTool::ShowSkillStr(2, 20), "每分钟额外获得金币+20%");
  EXPECT_EQ(DataTool::ShowSkillStr(3, 2), "每小时额外获得钻石+2");
  EXPECT_EQ(DataTool::ShowSkillStr(4, 3), "每分钟同科类额外获得金币+3");
  EXPECT_EQ(DataTool::ShowSkillStr(5, 1), "每小时额外获得旅行券+1");
  // A kind beyond the five known ones gives an empty text.
  EXPECT_EQ(DataTool::ShowSkillStr(6, 1), "");
}

TEST_F(DataToolTest, AchievementProgressAnnouncesReachedGoals) {
  // The record is shared with the player's list, so the returned pointer sees later progress
  // without another lookup.
  auto add = [&](int id, int lv, int64_t num) {
    auto a = std::make_shared<GameChengjiuVo>();
    a->chengjiuVo = config().getChengjiuVo(id);
    a->lv = lv;
    a->num = num;
    gm().gameChengjiuVoAry.push_back(a);
    return a;
  };
  auto boxes50 = add(2, 1, 45);  // type 4, goal 50, maxlv 3
  auto boxes10 = add(3, 1, 0);   // type 4, goal 10
  auto maxed = add(2, 3, 150);   // type 4 at its highest level
  auto pets = add(1, 1, 0);      // type 1
  EventRecorder events({GameEvent::chengjiu_complete});

  DataTool::reachChengjiu(GameConst::cj_4, 4);
  EXPECT_EQ(boxes50->num, 49);
  EXPECT_EQ(boxes10->num, 4);
  EXPECT_EQ(maxed->num, 154);  // progress grows at the highest level, silently
  EXPECT_EQ(pets->num, 0);
  EXPECT_EQ(events.Count("chengjiu_complete"), 0);
  // Three records changed, yet the report is saved once.
  EXPECT_EQ(store->saveDataCalls, 1);
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveChengjiuData"));

  // Takes the first record from 49 to its goal of 50, while the second only reaches 5 of 10.
  DataTool::reachChengjiu(GameConst::cj_4, 1);
  EXPECT_EQ(events.Count("chengjiu_complete"), 1);
  // Adds two events: the second record reaches 10, and the first, now at 55, is announced again
  // because its level has not changed. The one at its highest level stays silent.
  DataTool::reachChengjiu(GameConst::cj_4, 5);
  EXPECT_EQ(events.Count("chengjiu_complete"), 3);  // both type-4 goals are reached now

  // A report no achievement counts changes nothing, so nothing is marked.
  store->Clear();
  DataTool::reachChengjiu(GameConst::cj_7, 1);
  EXPECT_EQ(store->saveDataCalls, 0);
}

TEST_F(DataToolTest, GuideStepsUseTheirHandAndMotion) {
  // Steps are reported to analytics only while this address is set.
  GameManager::dadianurl = "http://server/";
  DataTool::showYindao(1, 1.5f, -2, 0);
  EXPECT_TRUE(worldHand.visible);
  EXPECT_FALSE(screenHand.visible);
  EXPECT_FLOAT_EQ(worldHand.last.position.x, 1.5f);
  EXPECT_EQ(worldHand.last.motion, GuideMotion::BobVertical);
  EXPECT_FLOAT_EQ(worldHand.last.distance, 0.15f);  // 15 design units
  EXPECT_FLOAT_EQ(worldHand.last.rotation, 180);    // finger down onto the box
  EXPECT_FLOAT_EQ(worldHand.last.seconds, 0.4f);
  EXPECT_EQ(gm().ydIndex, 1);

  DataTool::showYindao(3, -280, 150, 0);
  EXPECT_TRUE(screenHand.visible);
  EXPECT_FALSE(worldHand.visible);                // one hand at a time
  EXPECT_FLOAT_EQ(screenHand.last.rotation, 90);  // finger left, to the left-edge button
  EXPECT_EQ(screenHand.last.motion, GuideMotion::BobSideways);
  // The screen hand takes the 15 design units as they are, whereas the world hand above got 0.15,
  // a hundredth of that.
  EXPECT_FLOAT_EQ(screenHand.last.distance, 15);

  DataTool::showYindao(9, -170, 200, 0);
  EXPECT_FLOAT_EQ(screenHand.last.rotation, 180);  // finger down, to a bottom-bar button
  EXPECT_EQ(screenHand.last.motion, GuideMotion::BobVertical);
  DataTool::showYindao(10, 0, 0, 0);
  EXPECT_EQ(screenHand.last.motion, GuideMotion::None);

  EXPECT_EQ(analytics.events, (std::vector<std::string>{"yd_1", "yd_3", "yd_9", "yd_10"}));
  EXPECT_EQ(log.lines[0], "yd:1");
}

TEST_F(DataToolTest, AGuideStepAlreadyShownDoesNothing) {
  GameManager::dadianurl = "http://server/";
  // The stored step equals the requested one, so the call returns before it touches a hand or
  // reports anything.
  gm().ydIndex = 4;
  DataTool::showYindao(4, 10, 10, 0);
  EXPECT_EQ(screenHand.shows, 0);
  EXPECT_TRUE(analytics.events.empty());
  // Without a server address nothing is sent.
  GameManager::dadianurl.clear();
  DataTool::showYindao(5, 10, 10, 0);
  EXPECT_EQ(screenHand.shows, 1);
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(DataToolTest, HidingTheGuideStopsBothHandsAndSavesTheStep) {
  DataTool::hideYindao();
  EXPECT_EQ(store->saveDataCalls, 0);  // nothing shown: nothing to do
  DataTool::showYindao(2, 0, 0, 0);
  DataTool::hideYindao();
  EXPECT_FALSE(worldHand.visible);
  EXPECT_FALSE(screenHand.visible);
  // Both hands are stopped although a step shows just one. A count of 1 also proves that the
  // earlier hide, with nothing shown, stopped neither.
  EXPECT_EQ(worldHand.stops, 1);
  EXPECT_EQ(screenHand.stops, 1);
  EXPECT_EQ(store->saveDataCalls, 1);
  EXPECT_TRUE(store->RefreshedBeforeLastSave("saveBaseData"));
}

TEST_F(DataToolTest, GuideWithoutHandsOnlyRecordsTheStep) {
  // Either hand may be null; showing and hiding must then skip it and still record the step.
  DataTool::hands().shou = nullptr;
  DataTool::hands().shouImg = nullptr;
  DataTool::showYindao(1, 0, 0, 0);
  DataTool::hideYindao();
  EXPECT_EQ(gm().ydIndex, 1);
}

}  // namespace
