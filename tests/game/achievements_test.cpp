// The achievements dialog as a player meets it: opened from the main view, pages turned and
// levels claimed through the test driver.

#include "GameScene.h"
#include "core/config/ChengjiuVo.h"
#include "core/state/GameChengjiuVo.h"
#include "game/achievements/ChengjiuDialog.h"
#include "game/achievements/ChengjiuItem.h"

using namespace game_test;

namespace {
constexpr const char* kBox = "ChengjiuDialog/Panel/box/";

std::shared_ptr<GameChengjiuVo> Achievement(int id, int type, int step, int maxlv, int lv,
                                            int64_t num) {
  auto vo = std::make_shared<ChengjiuVo>();
  vo->id = id;
  vo->img = id;
  vo->type = type;
  vo->param = std::to_string(step);
  vo->maxlv = maxlv;
  vo->desc = "目标{1}";
  vo->chengjiu = "已满级";
  auto record = std::make_shared<GameChengjiuVo>();
  record->chengjiuVo = vo;
  record->lv = lv;
  record->num = num;
  return record;
}

std::string Cell(int slot, const std::string& child) {
  return std::string(kBox) + "item_" + std::to_string(slot) + "/" + child;
}
}  // namespace

// Seven achievements make three pages; the last shows one cell, no right arrow and "3/3".
TEST(Achievements, SevenMakeThreePages) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto& list = scene.gm().gameChengjiuVoAry;
  list.clear();
  for (int i = 1; i <= 7; ++i) list.push_back(Achievement(i, 3, 10, 5, 1, 0));
  scene.View().onOpen("ChengjiuDialog");
  scene.Seconds(0.5);
  EXPECT_TRUE(BaseDialog::isViewNameShow("chengjiu"));
  EXPECT_EQ(scene.Driver().ReadText(std::string(kBox) + "txt_page"), "1/3");
  EXPECT_FALSE(scene.Driver().IsVisible(std::string(kBox) + "btn_left"));
  scene.Tap(std::string(kBox) + "btn_right");
  scene.Tap(std::string(kBox) + "btn_right");
  EXPECT_EQ(scene.Driver().ReadText(std::string(kBox) + "txt_page"), "3/3");
  EXPECT_FALSE(scene.Driver().IsVisible(std::string(kBox) + "btn_right"));
  EXPECT_TRUE(scene.Driver().IsVisible(std::string(kBox) + "btn_left"));
  EXPECT_TRUE(scene.Driver().IsVisible(std::string(kBox) + "item_1"));
  EXPECT_FALSE(scene.Driver().IsVisible(std::string(kBox) + "item_2"));
  EXPECT_FALSE(scene.Driver().IsVisible(std::string(kBox) + "item_3"));
}

// Kinds 1, 2 and 8 pay travel tickets, the others diamonds; a claim raises the level and keeps
// the progress; the next goal is step × level; the last level shows "Lv.Max" and "满级".
TEST(Achievements, ClaimsPayByKindAndEndAtLvMax) {
  struct Case {
    int type;
    bool tickets;
  };
  for (Case c : {Case{1, true}, Case{2, true}, Case{8, true}, Case{3, false}, Case{11, false}}) {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    GameManager& gm = scene.gm();
    auto& list = gm.gameChengjiuVoAry;
    list.clear();
    // Step 10 at level 2 with progress 25: goal 20 reached.
    auto cj = Achievement(1, c.type, 10, 3, 2, 25);
    list.push_back(cj);
    const int tickets = gm.travelNum;
    const int diamonds = gm.zuan;
    const int reward = cj->getReward();
    ASSERT_GT(reward, 0) << c.type;
    scene.View().onOpen("ChengjiuDialog");
    scene.Seconds(0.5);
    EXPECT_EQ(scene.Driver().ReadText(Cell(1, "img_head/Text")), "Lv.2");
    EXPECT_NE(scene.Driver()
                  .ReadText(Cell(1, "txt_info"))
                  .find(c.tickets ? "奖励：旅行券x" : "奖励：钻石x"),
              std::string::npos)
        << c.type;
    ASSERT_TRUE(scene.Driver().IsVisible(Cell(1, "btn"))) << c.type;
    scene.Tap(Cell(1, "btn"));
    EXPECT_EQ(gm.travelNum - tickets, c.tickets ? reward : 0) << c.type;
    EXPECT_EQ(gm.zuan - diamonds, c.tickets ? 0 : reward) << c.type;
    EXPECT_EQ(cj->lv, 3);
    EXPECT_EQ(cj->num, 25);
    // Level 3 is the last: "Lv.Max", "满级", a full bar, and the button pays nothing.
    EXPECT_EQ(scene.Driver().ReadText(Cell(1, "img_head/Text")), "Lv.Max") << c.type;
    EXPECT_EQ(scene.Driver().ReadText(Cell(1, "btn/Text")), "满级");
    EXPECT_EQ(scene.Driver().ReadText(Cell(1, "txt_info")), "已满级");
    scene.Tap(Cell(1, "btn"));
    EXPECT_EQ(cj->lv, 3);
    EXPECT_EQ(gm.travelNum - tickets + gm.zuan - diamonds, reward);
  }
}

// Goal not reached: the button is hidden; claimable ones come first when the dialog opens.
TEST(Achievements, OpenGoalsHideTheButtonAndClaimableSortFirst) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto& list = scene.gm().gameChengjiuVoAry;
  list.clear();
  list.push_back(Achievement(1, 3, 10, 2, 2, 99));  // at the last level
  list.push_back(Achievement(2, 3, 10, 5, 3, 25));  // goal 30 open
  list.push_back(Achievement(3, 3, 10, 5, 1, 10));  // goal 10 reached
  scene.View().onOpen("ChengjiuDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(list[0]->chengjiuVo->id, 3);
  EXPECT_EQ(list[1]->chengjiuVo->id, 2);
  EXPECT_EQ(list[2]->chengjiuVo->id, 1);
  EXPECT_TRUE(scene.Driver().IsVisible(Cell(1, "btn")));
  EXPECT_FALSE(scene.Driver().IsVisible(Cell(2, "btn")));
  EXPECT_EQ(scene.Driver().ReadText(Cell(3, "img_head/Text")), "Lv.Max");
}

// Progress keeps counting past the goal, but the bar reads no more than the goal; the goal
// still counts as reached.
TEST(Achievements, ProgressPastTheGoalReadsAsTheGoal) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto& list = scene.gm().gameChengjiuVoAry;
  list.clear();
  list.push_back(Achievement(1, 3, 1, 5, 1, 2));    // goal 1, progress 2
  list.push_back(Achievement(2, 3, 10, 5, 3, 25));  // goal 30 open
  scene.View().onOpen("ChengjiuDialog");
  scene.Seconds(0.5);
  EXPECT_EQ(scene.Driver().ReadText(Cell(1, "Expbar/txt_p")), "1/1");
  EXPECT_TRUE(scene.Driver().IsVisible(Cell(1, "btn")));
  EXPECT_EQ(scene.Driver().ReadText(Cell(2, "Expbar/txt_p")), "25/30");
  EXPECT_EQ(list[0]->num, 2) << "the saved progress is kept";
}
