// The edge cases of the level mechanisms, played through the dialog: what a key does once the
// cells are full, the ordered taps' reset, the jars' third tap, the pandas after they meet,
// swipes that are too short, holding an arrow; and every level template checked on load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PuzzleScene.h"
#include "engine/templates/TemplateLibrary.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "minigames/puzzles/tap/GK1056.h"
#include "minigames/puzzles/tap/OrderedTapLevel.h"
#include "ui/widgets/Effect.h"

namespace {

class PuzzleMechanics : public ::testing::Test {
 protected:
  // A part that is not found reads as an empty string, just like an empty text. A check for ""
  // therefore needs an earlier read of the same path that returned something.
  std::string Text(const std::string& path) {
    Node* part = puzzle.Part(path);
    return part ? puzzle.Driver().ReadText(part->Path()) : "";
  }
  PuzzleScene puzzle;
};

TEST_F(PuzzleMechanics, KeypadComparesTheTypedTextExactly) {
  ASSERT_NE(puzzle.OpenLevel(1014), nullptr);
  puzzle.PlayAll({"tap:keys/k0", "tap:keys/k1", "tap:keys/k6", "tap:btn_ok"});
  EXPECT_EQ(Text("txt_da"), "016") << "a wrong answer keeps the typed text";
  EXPECT_EQ(puzzle.notices, 0);
  // The clear is needed because the miss kept "016", and further keys would be added to it. The
  // comparison is by text, not by value, or 016 would have passed as 16.
  puzzle.PlayAll({"tap:btn_cancel", "tap:keys/k1", "tap:keys/k6", "tap:btn_ok"});
  EXPECT_EQ(puzzle.notices, 1) << "16 is accepted too";
}

TEST_F(PuzzleMechanics, CellsIgnoreKeysOnceFullAndRefillAfterClear) {
  ASSERT_NE(puzzle.OpenLevel(1064), nullptr);
  // Four keys fill the cells with 1516, one digit off the answer 1515. If the 9 replaced the last
  // cell or started over, c4 or c1 would show it.
  puzzle.PlayAll({"tap:keys/k1", "tap:keys/k5", "tap:keys/k1", "tap:keys/k6", "tap:keys/k9"});
  EXPECT_EQ(Text("cells/c4"), "6") << "the fifth key changes nothing";
  puzzle.Play("tap:btn_ok");
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_EQ(Text("cells/c1"), "1") << "a wrong answer keeps the cells";
  puzzle.PlayAll(
      {"tap:btn_cancel", "tap:keys/k1", "tap:keys/k5", "tap:keys/k1", "tap:keys/k5", "tap:btn_ok"});
  EXPECT_EQ(puzzle.notices, 1);
}

TEST_F(PuzzleMechanics, OrderedTapsOutOfTurnFailAndClearWhenTheCrossFades) {
  ASSERT_NE(puzzle.OpenLevel(1063), nullptr);
  puzzle.PlayAll({"tap:scene/h_second", "tap:scene/h_hour", "tap:scene/h_minute"});
  auto* level = puzzle.Level()->GetComponent<OrderedTapLevel>();
  ASSERT_NE(level, nullptr);
  // The three taps each moved the index on, from 1 to 4, but only two of them counted. An early
  // tap thus uses up a turn without adding to the count, and the level can tell the wrong order
  // from it at submit.
  EXPECT_EQ(level->sucssCount, 2) << "the hour hand was tapped before its turn";
  puzzle.Play("tap:scene/h_hour");  // already marked: no second tap
  EXPECT_EQ(level->index, 4);
  puzzle.Play("tap:btn_ok");
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_TRUE(puzzle.Visible("scene/h_hour/Image")) << "marks stay while the cross shows";
  // The reset is tied to the fading cross, so marks and index are read only after it has gone.
  puzzle.scene.Seconds(1.2f);
  EXPECT_FALSE(puzzle.Visible("scene/h_hour/Image"));
  EXPECT_EQ(level->index, 1);
  puzzle.PlayAll({"tap:scene/h_second", "tap:scene/h_minute", "tap:scene/h_hour", "tap:btn_ok"});
  EXPECT_EQ(puzzle.notices, 1);
  EXPECT_EQ(level->sucssCount, 0) << "submit starts the count again, even after a success";
}

TEST_F(PuzzleMechanics, NumberLineOf1015EmptiesOnTapAndReturnsAfterAMiss) {
  ASSERT_NE(puzzle.OpenLevel(1015), nullptr);
  EXPECT_EQ(Text("scene/txt_da"), "2,33,5,843,4,98,23");
  puzzle.PlayAll({"tap:scene/n5", "tap:btn_ok"});
  EXPECT_EQ(Text("scene/txt_da"), "");
  puzzle.scene.Seconds(1.2f);
  EXPECT_EQ(Text("scene/txt_da"), "2,33,5,843,4,98,23");
}

TEST_F(PuzzleMechanics, EachJarTappedOnceIsNoSuccessAndAThirdTapChangesNothing) {
  ASSERT_NE(puzzle.OpenLevel(1056), nullptr);
  auto* level = puzzle.Level()->GetComponent<GK1056>();
  ASSERT_NE(level, nullptr);
  // Two taps in all, but each jar stands at 1. The next tap brings the first jar to 2, and that is
  // what succeeds.
  puzzle.PlayAll({"tap:scene/btn_pzi1", "tap:scene/btn_pzi2"});
  EXPECT_EQ(puzzle.notices, 0);
  // In this level the image appears on success, not after a miss.
  EXPECT_FALSE(puzzle.Visible("scene/img_cuo"));
  puzzle.Play("tap:scene/btn_pzi1");
  EXPECT_EQ(puzzle.notices, 1);
  EXPECT_TRUE(puzzle.Visible("scene/img_cuo")) << "the candies come out";
  puzzle.Play("tap:scene/btn_pzi1");
  EXPECT_EQ(level->count1, 2);
  EXPECT_EQ(puzzle.notices, 1);
}

TEST_F(PuzzleMechanics, PandasCanBeDraggedOnlyUntilTheyMeet) {
  ASSERT_NE(puzzle.OpenLevel(1026), nullptr);
  Node* big1 = puzzle.Part("scene/btn_big1");
  puzzle.Play("drag:scene/btn_big1:60,0");
  EXPECT_FALSE(puzzle.Visible("scene/img_ax")) << "too far apart to meet";
  // Drags add up: 60 and then 240 to the right make the 300 that brings the pandas together in one
  // go elsewhere.
  puzzle.Play("drag:scene/btn_big1:240,-230");
  EXPECT_TRUE(puzzle.Visible("scene/img_ax"));
  const Vector2 met = big1->AnchoredPosition();
  puzzle.Play("drag:scene/btn_big1:-200,100");
  EXPECT_EQ(big1->AnchoredPosition(), met);
  // Cubs can be tapped on their way out; the others still come.
  puzzle.scene.Seconds(0.2f);
  puzzle.Play("poke:scene/cub0");
  puzzle.scene.Seconds(2.5f);
  for (const char* cub : {"scene/cub1", "scene/cub2", "scene/cub3"})
    puzzle.Play(std::string("tap:") + cub);
  EXPECT_EQ(puzzle.notices, 1);
  EXPECT_TRUE(puzzle.Visible("scene/img_ax/Image")) << "home at last";
}

TEST_F(PuzzleMechanics, ASwipeTooShortOrTooSlowLeavesThePage) {
  ASSERT_NE(puzzle.OpenLevel(1027), nullptr);
  Node* page1 = puzzle.Part("book/tran1");
  // The swipes differ from the winning one below in one respect each: distance, speed or
  // direction. The half second after each lets a page that did start to turn arrive, so an x of 0
  // really means it stayed.
  puzzle.Play("drag:book:-280,0:4");  // quick but short
  puzzle.scene.Seconds(0.5f);
  EXPECT_EQ(page1->LocalPosition().x, 0);
  puzzle.Play("drag:book:-420,0:18");  // long but slow
  puzzle.scene.Seconds(0.5f);
  EXPECT_EQ(page1->LocalPosition().x, 0);
  puzzle.Play("drag:book:420,0:4");  // quick, to the right
  puzzle.scene.Seconds(0.5f);
  EXPECT_EQ(page1->LocalPosition().x, 0);
  puzzle.Play("drag:book:-420,0:4");
  puzzle.scene.Seconds(0.5f);
  EXPECT_EQ(page1->LocalPosition().x, -750);
  EXPECT_TRUE(puzzle.Driver().IsHittable(puzzle.Part("book/tran2/btn_succ")->Path()));
}

TEST_F(PuzzleMechanics, HoldingAnArrowKeepsTheRabbitGoingAndTheCarrotCountsOnce) {
  ASSERT_NE(puzzle.OpenLevel(1022), nullptr);
  Node* rabbit = puzzle.Part("scene/img_shu");
  const float x0 = rabbit->AnchoredPosition().x;
  puzzle.Play("hold:pad/btn_right:1.5");
  const float moved = rabbit->AnchoredPosition().x - x0;
  EXPECT_GE(moved, 80) << "repeats while held";
  EXPECT_LE(moved, 200);
  // The rabbit moves in whole steps of 10, so the 80 to 200 allowed above stand for 8 to 20 steps.
  // The range leaves room for the timing of the repeat.
  EXPECT_EQ(static_cast<int>(moved) % 10, 0);
  // To x 60 (the carrot's), then up onto it and past it.
  const int right = (60 - static_cast<int>(rabbit->AnchoredPosition().x)) / 10;
  if (right > 0) puzzle.Play("tap*" + std::to_string(right) + ":pad/btn_right");
  // Sixteen taps up are enough to win, so the last ones move on after the carrot is reached and
  // would expose a second notice.
  puzzle.Play("tap*20:pad/btn_up");
  EXPECT_EQ(puzzle.notices, 1);
}

// How far one press of an arrow moves the rabbit by how long it is held: a short press is one
// step, a press let go on the long-press beat (before any repeat) still one, then one per repeat.
TEST_F(PuzzleMechanics, EveryPressOfAnArrowMovesTheRabbitAtLeastOnce) {
  const struct {
    const char* seconds;
    int steps;
  } cases[] = {{"0.1", 1}, {"0.4", 1}, {"0.5", 1}, {"0.7", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    ASSERT_NE(puzzle.OpenLevel(1022), nullptr);
    Node* rabbit = puzzle.Part("scene/img_shu");
    const float x0 = rabbit->AnchoredPosition().x;
    puzzle.Play(std::string("hold:pad/btn_right:") + c.seconds);
    EXPECT_EQ(rabbit->AnchoredPosition().x - x0, 10 * c.steps);
    puzzle.Dialog()->hide(false);
    puzzle.scene.Seconds(0.2f);
  }
}

// Every level template in assets/prefab/gk loads strictly into the dialog with no problem its
// own code finds (counts, key labels), and names a level class of its id.
TEST(PuzzleTemplates, EveryLevelTemplateFitsItsCode) {
  // One scene serves all templates, so each level has to be closed again before the next one is
  // opened.
  PuzzleScene puzzle;
  int levels = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(PETNEST_ASSETS_DIR) + "/prefab/gk")) {
    const std::string name = file.path().stem().string();
    if (name.rfind("GK", 0) != 0) continue;  // a part a level makes (the cow "Niu")
    SCOPED_TRACE(name);
    // The digits after "GK" are the level's id: GK1006 gives 1006.
    const int id = std::stoi(name.substr(2));
    ASSERT_NE(puzzle.OpenLevel(id), nullptr);
    auto* level = puzzle.Level()->GetComponent<GkLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->TemplateProblems().empty());
    // A prefix check: the class name has to begin with the template's name but may go on after it.
    EXPECT_EQ(level->TypeName().rfind(name, 0), 0u) << level->TypeName();
    puzzle.Dialog()->hide(false);
    puzzle.scene.Seconds(0.2f);
    ++levels;
  }
  // Guards the loop itself, which would pass without checking anything if the folder held no GK
  // files. It has to change when a level is added or removed.
  EXPECT_EQ(levels, 77);
}

}  // namespace
