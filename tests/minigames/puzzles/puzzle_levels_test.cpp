// Every answer-entry and tap level, played through the puzzle dialog as a player would: the
// solution brings the success notice and exactly one reward; a wrong attempt shows the cross
// (where the level has one) and pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleScene.h"
#include "core/tools/GameConst.h"

namespace {

struct LevelCase {
  int id;
  std::vector<std::string> solution;
  std::vector<std::string> wrong;
  std::string cross;  // the result image a wrong attempt flashes; empty: the level has none
};

std::vector<std::string> Keys(const std::string& digits, const std::string& submit = "btn_ok") {
  std::vector<std::string> steps;
  for (char d : digits) steps.push_back(std::string("tap:keys/k") + d);
  steps.push_back("tap:" + submit);
  return steps;
}
std::vector<std::string> KeyIndexes(std::initializer_list<int> keys) {
  std::vector<std::string> steps;
  for (int k : keys) steps.push_back("tap:keys/k" + std::to_string(k));
  steps.push_back("tap:btn_ok");
  return steps;
}
std::vector<std::string> Spin(const std::string& arrow, int times,
                              const std::string& ok = "btn_ok") {
  std::vector<std::string> steps;
  if (times > 0) steps.push_back("tap*" + std::to_string(times) + ":" + arrow);
  steps.push_back("tap:" + ok);
  return steps;
}
std::vector<std::string> Taps(std::initializer_list<const char*> paths, bool submit = true) {
  std::vector<std::string> steps;
  for (const char* p : paths) steps.push_back(std::string("tap:scene/") + p);
  if (submit) steps.push_back("tap:btn_ok");
  return steps;
}

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "GK" << c.id; }

const std::vector<LevelCase>& Levels() {
  static const std::vector<LevelCase> levels = {
      // Keypads.
      {1006, Keys("36"), Keys("63"), "img_cuo"},
      {1014, Keys("1"), Keys("016"), "img_cuo"},
      {1016, Keys("12"), Keys("28"), "img_cuo"},
      {1017, Keys("90"), Keys("900"), "img_cuo"},
      {1030, Keys("64"), Keys("32"), "img_cuo"},
      // Cells.
      {1040, Keys("999"), Keys("666"), "img_cuo"},
      {1064, Keys("1515"), Keys("0315"), "img_cuo"},
      {1066, KeyIndexes({0, 2, 5, 11}), KeyIndexes({0, 7, 5, 11}), "img_cuo"},
      {1067, KeyIndexes({11, 8, 3, 4}), KeyIndexes({8, 11, 3, 4}), "img_cuo"},
      {1068, KeyIndexes({9, 6, 4, 2}), KeyIndexes({9, 2, 4, 6}), "img_cuo"},
      {1069, KeyIndexes({7, 5, 1, 0}), KeyIndexes({7, 5, 1, 2}), "img_cuo"},
      {1070, KeyIndexes({10, 6, 4, 0}), KeyIndexes({10, 6, 0, 4}), "img_cuo"},
      // Carousels.
      {1003, Spin("btn_right", 1, "btn_tj"), Spin("btn_right", 0, "btn_tj"), "img_cuo"},
      {1005, Spin("btn_left", 1), Spin("btn_right", 5), "img_cuo"},
      {1028, Spin("btn_right", 0), Spin("btn_right", 9), "img_cuo"},
      {1029, Spin("btn_left", 2), Spin("btn_right", 0), "img_cuo"},
      {1035, Spin("btn_right", 4), Spin("btn_right", 3), "img_cuo"},
      {1054, Spin("btn_right", 2), Spin("btn_right", 5), "img_cuo"},
      {1071, Spin("btn_right", 4), Spin("btn_right", 1), "img_cuo"},
      {1073, Spin("btn_left", 3), Spin("btn_right", 4), "img_cuo"},
      {1076, Spin("btn_right", 4), Spin("btn_right", 1), "img_cuo"},
      // Find the right object.
      {1001, {"tap:scene/btn_succ"}, {"tap:scene/btn_mouse"}, "scene/btn_mouse/Image"},
      {1004, {"tap:scene/rod_c"}, {"tap:scene/rod_a"}, "scene/rod_a/Image"},
      {1010, {"tap:btn_succ"}, {"tap:btn_click"}, "img_cha"},
      {1020, {"tap:scene/btn_quan"}, {"poke:scene/duck"}, ""},
      {1013, {"drag:scene/obj_drag:-250,220", "tap:scene/btn_guan"}, {"tap:scene/obj_drag"}, ""},
      // The tree across the river.
      {1012, {"tap:scene/btn_shu", "wait:1.2"}, {"poke:scene/river"}, ""},
      // Ordered taps.
      {1015, Taps({"n2", "n4", "n5", "n23", "n33", "n98", "n843"}), Taps({"n2", "n5", "n4"}),
       "img_cuo"},
      {1062, Taps({"s_egg", "s_tadpole", "s_back", "s_front", "s_frog"}),
       Taps({"s_tadpole", "s_egg", "s_back", "s_front", "s_frog"}), "img_cuo"},
      {1063, Taps({"h_second", "h_minute", "h_hour"}), Taps({"h_hour", "h_minute", "h_second"}),
       "img_cuo"},
      // Two jars: one jar tapped twice pours.
      {1056, {"tap*2:scene/btn_pzi2"}, {"tap:scene/btn_pzi1", "tap:scene/btn_pzi2"}, ""},
      // Panda parents together, then the four cubs.
      {1026,
       {"drag:scene/btn_big1:300,-230", "wait:2.5", "tap:scene/cub0", "tap:scene/cub1",
        "tap:scene/cub2", "tap:scene/cub3"},
       {"drag:scene/btn_big1:60,0"},
       ""},
      // A quick swipe to the left turns the page.
      {1027,
       {"drag:book:-420,0:5", "wait:0.5", "tap:book/tran2/btn_succ"},
       {"drag:book:-420,0:20", "wait:0.5"},
       ""},
      // Steer the rabbit to the carrot.
      {1022, {"tap*20:pad/btn_right", "tap*16:pad/btn_up"}, {"tap*5:pad/btn_down"}, ""},
  };
  return levels;
}

class PuzzleLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  PuzzleScene puzzle;
};

TEST_P(PuzzleLevel, SolutionPaysOnceAndAWrongAttemptNothing) {
  const LevelCase& c = GetParam();
  GameManager& gm = puzzle.gm();
  const auto level = gm.configManager->GetGkVo(c.id);
  ASSERT_NE(level, nullptr);

  // A wrong attempt first: the cross, and nothing else.
  ASSERT_NE(puzzle.OpenLevel(c.id), nullptr);
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Dialog()->txt_title->GetNode()->Path()), level->title);
  const int64_t zuan = gm.zuan;
  puzzle.PlayAll(c.wrong);
  if (!c.cross.empty()) {
    EXPECT_TRUE(puzzle.Visible(c.cross)) << "no cross after a wrong attempt";
  }
  puzzle.scene.Seconds(1.5f);
  if (!c.cross.empty()) {
    EXPECT_FALSE(puzzle.Visible(c.cross)) << "the cross does not fade";
  }
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_EQ(gm.zuan, zuan);
  EXPECT_EQ(puzzle.Entry(c.id)->state, GameGkVo::kOffered);

  // Closed and opened again, the level starts fresh and the solution wins.
  puzzle.Driver().Tap(puzzle.Dialog()->btn_close->GetNode()->Path());
  puzzle.scene.Seconds(0.3f);
  ASSERT_EQ(puzzle.Dialog(), nullptr);
  ASSERT_NE(puzzle.OpenLevel(c.id, false), nullptr);
  puzzle.PlayAll(c.solution);
  EXPECT_GE(puzzle.notices, 1) << "no success notice";
  EXPECT_TRUE(puzzle.PromptShown(level->gcont));
  EXPECT_EQ(gm.zuan, zuan) << "paid before the reward step";
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward()) << "no reward popup";

  EXPECT_EQ(gm.zuan, zuan + NaodongDialog::kRewardZuan) << "not exactly one reward";
  EXPECT_EQ(puzzle.RewardPopup(), nullptr);
  EXPECT_EQ(puzzle.Entry(c.id)->state, GameGkVo::kFinished);
  EXPECT_EQ(puzzle.AchievementProgress(), 1);
  EXPECT_EQ(puzzle.Dialog(), nullptr) << "the dialog stays open after the reward";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, PuzzleLevel, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                           return "GK" + std::to_string(param.param.id);
                         });

}  // namespace
