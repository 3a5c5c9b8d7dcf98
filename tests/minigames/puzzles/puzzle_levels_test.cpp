// Every puzzle level, played through the puzzle dialog as a player would (keys, taps, drags,
// holds, the phone's acceleration, frames of physics): the solution brings the success notice
// and exactly one reward; a wrong attempt shows the cross (where the level has one) and pays
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleScene.h"
#include "core/config/GkVo.h"
#include "core/tools/GameConst.h"

namespace {

// Drives each level twice from one table row: first a script that must fail, then, after closing
// and reopening the dialog, the script that must win. Small builders expand short answers (digits,
// key numbers, arrow counts, object names) into the step strings that PlayAll runs, and a
// value-parameterised test runs once per row. Both halves share one scene, so the zuan balance and
// the notice count carry over from the failed attempt to the winning one, and the final checks
// cover the two together.
struct LevelCase {
  // Also becomes the test's name, so it must appear in one row only: googletest rejects duplicate
  // parameter names.
  int id;
  std::vector<std::string> solution;
  std::vector<std::string> wrong;
  std::string cross;  // the result image a wrong attempt flashes; empty: the level has none
};

// One tap per character, then the submit button: "36" gives tap:keys/k3, tap:keys/k6, tap:btn_ok.
// Since each character is a key of its own, this can't name a key numbered above 9; KeyIndexes
// does that.
std::vector<std::string> Keys(const std::string& digits, const std::string& submit = "btn_ok") {
  std::vector<std::string> steps;
  // Adding the char appends the digit itself. std::to_string(d) would append its character code
  // instead, so '3' would look for k51.
  for (char d : digits) steps.push_back(std::string("tap:keys/k") + d);
  steps.push_back("tap:" + submit);
  return steps;
}
// Takes the numbers in the key nodes' names, in tapping order: {0, 2, 5, 11} taps k0, k2, k5 and
// k11, then btn_ok. The order is part of the answer; the wrong script of 1070 taps the same four
// keys as its solution with the last two swapped.
std::vector<std::string> KeyIndexes(std::initializer_list<int> keys) {
  std::vector<std::string> steps;
  for (int k : keys) steps.push_back("tap:keys/k" + std::to_string(k));
  steps.push_back("tap:btn_ok");
  return steps;
}
// Turns a carousel a number of times and submits: ("btn_left", 3) gives tap*3:btn_left, then
// tap:btn_ok.
std::vector<std::string> Spin(const std::string& arrow, int times,
                              const std::string& ok = "btn_ok") {
  std::vector<std::string> steps;
  // Zero turns leave the arrow step out, so the script only submits the value the level opens
  // with. That is the right answer for 1028 and the wrong one for 1029 and 1003.
  if (times > 0) steps.push_back("tap*" + std::to_string(times) + ":" + arrow);
  steps.push_back("tap:" + ok);
  return steps;
}
// Paths are relative to the scene node, and their order is what these levels judge: 1063 wins with
// second, minute, hour and fails with the same three reversed.
std::vector<std::string> Taps(std::initializer_list<const char*> paths, bool submit = true) {
  std::vector<std::string> steps;
  for (const char* p : paths) steps.push_back(std::string("tap:scene/") + p);
  if (submit) steps.push_back("tap:btn_ok");
  return steps;
}

// A shake as the phone reports it: the reading jumps by 2.5 g (summed over the axes) in one
// frame; and a jump whose components cancel out, which is none.
std::vector<std::string> Shake(std::vector<std::string> then = {}) {
  // 1 + 1 + 0.5 makes the 2.5. The two frames let the level run with the new reading before any
  // later step.
  std::vector<std::string> steps = {"accel:1,1,0.5", "frames:2"};
  // Follow-up steps come after the shake. In 1044, 1050 and 1077 the wrong script is that
  // follow-up tap alone, which shows that the tap doesn't win without the shake.
  steps.insert(steps.end(), then.begin(), then.end());
  return steps;
}
// Here 3 - 3 + 0 = 0. Single axes move further than in Shake(), so a level that summed absolute
// values would wrongly react.
const std::vector<std::string> kNoShake = {"accel:3,-3,0", "frames:2"};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. Without it a failure would print the row as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "GK" << c.id; }

const std::vector<LevelCase>& Levels() {
  // Many wrong scripts are near misses, so keep them close to the solution when changing numbers.
  // 1039 places four pieces correctly and drops piece4 at x 185 instead of 144; 1027 drags the
  // same distance, but more slowly (:20 against :5); 1059 holds twice for 2.9 s, where the
  // solution needs one unbroken hold of 3.2 s.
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
      // Drag and drop.
      {1002,
       {"drag:scene/cover2:-150,350", "drag:scene/cover1:150,330", "drag:scene/cover0:0,-300"},
       {"drag:scene/cover2:-150,350", "drag:scene/cover1:150,330"},
       ""},
      {1007, {"drag:scene/btn_arrow:-320,0"}, {"drag:scene/btn_arrow:-200,0"}, ""},
      {1008, {"drag:scene/btn_arrow:300,380"}, {"drag:scene/btn_arrow:0,100"}, ""},
      {1009, {"drag:scene/btn_yellow:200,0"}, {"drag:scene/btn_red:400,0"}, ""},
      {1018,
       {"drag:scene/btn_chan:-350,50", "drag:scene/btn_gu:300,350"},
       {"drag:scene/btn_chan:-350,50", "drag:scene/btn_gu:150,350"},
       ""},
      {1019, {"drag:scene/txt_black:0,400"}, {"drag:scene/txt_black:100,200"}, ""},
      {1023, {"drag:scene/btn_gt:300,-380", "wait:0.5"}, {"drag:scene/btn_gt:0,-380"}, ""},
      {1024, {"drag:scene/btn_zs:-200,200"}, {"drag:scene/btn_zs:-200,50"}, ""},
      {1034, {"drag:scene/cushion:-250,-400"}, {"drag:scene/cushion:-250,0"}, ""},
      {1036, {"drag:scene/img_gold:350,400"}, {"drag:scene/img_gold:350,300"}, ""},
      {1038,
       {"drag:scene/sponge:520,240:10", "drag:scene/sponge:520,240:30"},
       {"drag:scene/sponge:300,240:30"},
       ""},
      {1039,
       {"drag:scene/piece0:59,-449", "drag:scene/piece1:-27,-265", "drag:scene/piece2:-56,-444",
        "drag:scene/piece3:-214,-208", "drag:scene/piece4:144,-338"},
       {"drag:scene/piece0:59,-449", "drag:scene/piece1:-27,-265", "drag:scene/piece2:-56,-444",
        "drag:scene/piece3:-214,-208", "drag:scene/piece4:185,-338"},
       ""},
      {1042, {"drag:scene/img_dan1:0,300"}, {"drag:scene/img_dan1:100,100"}, ""},
      {1043,
       {"drag:scene/img_bing:220,240", "drag:scene/img_yan:-220,240", "wait:0.6"},
       {"drag:scene/img_bing:220,240", "wait:0.6"},
       ""},
      {1045,
       {"drag:scene/rocket:-367,-446", "tap:scene/btn_start", "wait:1.2"},
       {"tap:scene/btn_start", "wait:2.2"},
       "scene/img_cuo"},
      {1047, {"drag:scene/key:440,205"}, {"drag:scene/key:440,300"}, ""},
      {1048, {"drag:scene/cloth:620,0:40"}, {"drag:scene/cloth:300,0:20"}, ""},
      {1049, {"drag:scene/head:0,60"}, {"poke:scene/head"}, ""},
      {1058,
       {"drag:scene/part0:370,335", "drag:scene/part1:-237,382"},
       {"drag:scene/part0:370,335", "drag:scene/part1:-227,382"},
       ""},
      {1072, {"drag:scene/img_fa:309,-457", "wait:1.6"}, {"drag:scene/img_fa:200,0"}, ""},
      {1074, {"drag:scene/hat:-250,-100", "tap:scene/btn_an"}, {"poke:scene/btn_an"}, ""},
      {1075, {"drag:scene/img_ji:-200,450"}, {"drag:scene/img_ji:0,500"}, ""},
      // Motion sensor.
      {1025, Shake(), kNoShake, ""},
      {1033, Shake({"wait:1.2"}), kNoShake, ""},
      {1044, Shake({"tap:scene/img_hz"}), {"tap:scene/img_hz"}, ""},
      {1046, Shake(), kNoShake, ""},
      {1050, Shake({"tap:scene/btn_fz"}), {"tap:scene/btn_fz"}, ""},
      {1065, Shake({"wait:1.5"}), {"accel:3,-3,0", "wait:1.5"}, ""},
      {1077, Shake({"tap:btn_ok"}), {"tap:btn_ok"}, "img_cuo"},
      {1041, {"accel:0,1,0", "frames:52"}, {"accel:0,0.9,0", "frames:60"}, ""},
      {1051, {"accel:0,1,0", "wait:0.3"}, {"accel:0,-1,0", "wait:0.5"}, ""},
      {1061, {"accel:0,1,0", "until:4"}, {"accel:1,0,0", "wait:2"}, ""},
      // Real time and contact.
      {1011, {"catch:5"}, {"catch:-2"}, ""},
      {1021,
       {"drag:scene/btn_st:120,430", "wait:1.2"},
       {"drag:scene/btn_ljt:340,430", "wait:1.2"},
       ""},
      {1031,
       {"tap:scene/btn_che", "hold:scene/bridge:3.2"},
       {"tap:scene/btn_che", "wait:1.0"},
       "scene/img_cuo"},
      {1032, {"drag:scene/img_role:500,600"}, {"drag:scene/img_role:0,550"}, "scene/img_cuo"},
      {1037,
       {"tap:scene/btn_time", "tap:scene/img_che", "wait:5.2"},
       {"tap:scene/img_che", "wait:3.2"},
       "scene/img_cuo"},
      {1052, {"hold:scene/path:1.5"}, {"hold:scene/far:3.5"}, ""},
      {1053, {"hold:scene/path:1.5"}, {"hold:scene/far:3.5"}, ""},
      {1055,
       {"drag:scene/bangzi:0,-250", "wait:0.3", "drag:scene/chongzi:-480,0", "wait:0.3",
        "drag:scene/chongzi:480,250", "wait:0.3"},
       {"drag:scene/hu:480,250", "wait:0.3"},
       ""},
      {1057, {"drag:scene/tran_jia:0,25"}, {"drag:scene/tran_jia:0,10"}, ""},
      {1059, {"hold:scene/w1:3.2", "wait:2.2"}, {"hold:scene/w1:2.9", "hold:scene/w1:2.9"}, ""},
      {1060,
       {"tap:scene/view", "until:2"},
       {"drag:scene/img_bing:297,0", "tap:scene/view", "wait:2.5"},
       ""},
  };
  return levels;
}

class PuzzleLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  // googletest builds a new fixture for each row, so notices and achievement progress start afresh
  // and can be compared with fixed numbers below.
  PuzzleScene puzzle;
};

TEST_P(PuzzleLevel, SolutionPaysOnceAndAWrongAttemptNothing) {
  const LevelCase& c = GetParam();
  GameManager& gm = puzzle.gm();
  // The config row supplies the expected title and success text. It is dereferenced below, hence
  // the fatal check on the next line.
  const auto level = gm.configManager->GetGkVo(c.id);
  ASSERT_NE(level, nullptr);

  // A wrong attempt first: the cross, and nothing else.
  ASSERT_NE(puzzle.OpenLevel(c.id), nullptr);
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Dialog()->txt_title->GetNode()->Path()), level->title);
  // The one baseline for both halves: it is not read again after the wrong attempt, so a payment
  // in either half shows up in the last comparison.
  const int64_t zuan = gm.zuan;
  puzzle.PlayAll(c.wrong);
  // Looked at before any further time passes, because the cross fades. Rows whose wrong script
  // ends in a wait, such as 1045, need one long enough to reach the cross but not to outlast it.
  if (!c.cross.empty()) {
    EXPECT_TRUE(puzzle.Visible(c.cross)) << "no cross after a wrong attempt";
  }
  // Besides letting the cross fade, this gives a late success time to show up before the checks
  // that nothing was won.
  puzzle.scene.Seconds(1.5f);
  if (!c.cross.empty()) {
    EXPECT_FALSE(puzzle.Visible(c.cross)) << "the cross does not fade";
  }
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_EQ(gm.zuan, zuan);
  // A failed attempt must leave the entry on offer, not use it up.
  EXPECT_EQ(puzzle.Entry(c.id)->state, GameGkVo::kOffered);

  // Closed and opened again, the level starts fresh and the solution wins.
  puzzle.Driver().Tap(puzzle.Dialog()->btn_close->GetNode()->Path());
  puzzle.scene.Seconds(0.3f);
  // Fatal, because with the old dialog still up, the solution could run on state left by the wrong
  // attempt.
  ASSERT_EQ(puzzle.Dialog(), nullptr);
  ASSERT_NE(puzzle.OpenLevel(c.id, false), nullptr);
  puzzle.PlayAll(c.solution);
  // At least one, since the rule of exactly one is about the payment, which the balance shows
  // below.
  EXPECT_GE(puzzle.notices, 1) << "no success notice";
  EXPECT_TRUE(puzzle.PromptShown(level->gcont));
  // Success alone must not change the balance; zuan arrives only when the reward is claimed.
  EXPECT_EQ(gm.zuan, zuan) << "paid before the reward step";
  // Gives the reward popup time to appear before it is claimed.
  puzzle.scene.Seconds(0.6f);
  ASSERT_TRUE(puzzle.ClaimReward()) << "no reward popup";

  // Being an exact sum, this catches a missing payment as well as a double one, which would read
  // zuan + 2 * kRewardZuan.
  EXPECT_EQ(gm.zuan, zuan + NaodongDialog::kRewardZuan) << "not exactly one reward";
  EXPECT_EQ(puzzle.RewardPopup(), nullptr);
  EXPECT_EQ(puzzle.Entry(c.id)->state, GameGkVo::kFinished);
  // One solved level counts once; the failed attempt before it must have added nothing.
  EXPECT_EQ(puzzle.AchievementProgress(), 1);
  EXPECT_EQ(puzzle.Dialog(), nullptr) << "the dialog stays open after the reward";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, PuzzleLevel, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                           // Gives names such as
                           // AllLevels/PuzzleLevel.SolutionPaysOnceAndAWrongAttemptNothing/GK1006,
                           // so one level can be picked with --gtest_filter. googletest allows
                           // only letters, digits and underscores here.
                           return "GK" + std::to_string(param.param.id);
                         });

}  // namespace
