// The physics and touch edge cases of the real-time and contact levels, and what the levels
// leave behind: a level that tilts the world puts its gravity back, so the dog's biscuit
// still falls after the marbles; a held mouse button is one touch, two fingers are not; a wall
// is not the dog; a template with more jigsaw pieces than start positions is refused.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/templates/TemplateLibrary.h"
#include "minigames/puzzles/contact/ContactLevels.h"

namespace {

class ContactLevels : public ::testing::Test {
 protected:
  PhysicsVec Gravity() { return puzzle.Driver().GetApp().Physics()->World().Gravity(); }
  void Close() {
    puzzle.Driver().Tap(puzzle.Dialog()->btn_close->GetNode()->Path());
    puzzle.scene.Seconds(0.3f);
  }
  PuzzleScene puzzle;
};

TEST_F(ContactLevels, TheMarblesGiveTheGravityBackAndTheBiscuitStillFalls) {
  const PhysicsVec normal = Gravity();
  ASSERT_NE(puzzle.OpenLevel(1061), nullptr);
  puzzle.PlayAll({"accel:1,0,0", "frames:10"});
  EXPECT_FLOAT_EQ(Gravity().x, 10) << "the world follows the phone";
  EXPECT_FLOAT_EQ(Gravity().y, 0);
  Close();
  EXPECT_FLOAT_EQ(Gravity().x, normal.x);
  EXPECT_FLOAT_EQ(Gravity().y, normal.y);

  ASSERT_NE(puzzle.OpenLevel(1060), nullptr);  // the phone still on its side
  puzzle.PlayAll({"tap:scene/view", "until:2"});
  EXPECT_EQ(puzzle.notices, 1);
}

TEST_F(ContactLevels, TheBiscuitFallsEvenWhenTheMarblesAreStillOpen) {
  ASSERT_NE(puzzle.OpenLevel(1061), nullptr);
  puzzle.PlayAll({"accel:0,1,0", "frames:10"});
  ASSERT_NE(puzzle.OpenLevel(1060), nullptr);  // straight from one level to the next
  puzzle.PlayAll({"tap:scene/view", "until:2"});
  EXPECT_EQ(puzzle.notices, 1);
}

TEST_F(ContactLevels, AWallIsNotTheDogAndALostBiscuitComesBack) {
  ASSERT_NE(puzzle.OpenLevel(1060), nullptr);
  Node* biscuit = puzzle.Part("scene/img_bing");
  puzzle.PlayAll({"drag:scene/img_bing:297,0", "tap:scene/view", "wait:0.4"});
  EXPECT_GT(biscuit->AnchoredPosition().y, -300) << "falling along the wall";
  puzzle.Play("wait:2");
  EXPECT_EQ(puzzle.notices, 0);
  EXPECT_EQ(biscuit->AnchoredPosition(), GK1060::kBiscuitStart);
  puzzle.PlayAll({"drag:scene/img_bing:-100,0", "tap:scene/view", "until:2"});
  EXPECT_EQ(puzzle.notices, 1) << "near enough the dog's middle";
}

TEST_F(ContactLevels, AHeldMouseButtonCatchesTheWalkerAndTwoFingersDoNot) {
  ASSERT_NE(puzzle.OpenLevel(1052), nullptr);
  const Vector2 path = puzzle.scene.ScreenOf(puzzle.Part("scene/path"));
  puzzle.Driver().PressAt(path, 1);
  puzzle.Driver().PressAt({path.x + 5, path.y}, 2);
  puzzle.scene.Seconds(3.5f);  // the walker passes under both fingers
  EXPECT_EQ(puzzle.notices, 0);
  puzzle.Driver().ReleaseAt(path, 1);
  puzzle.Driver().ReleaseAt(path, 2);
  puzzle.Driver().PressAt(path, 0);  // the mouse's left button, held
  puzzle.scene.Seconds(3.5f);
  puzzle.Driver().ReleaseAt(path, 0);
  EXPECT_EQ(puzzle.notices, 1);
  EXPECT_TRUE(puzzle.Visible("scene/tran_role2"));
}

TEST_F(ContactLevels, ARisingCowRaisesTheCount) {
  ASSERT_NE(puzzle.OpenLevel(1011), nullptr);
  puzzle.Play("catch:-1");
  EXPECT_EQ(puzzle.Driver().ReadText(puzzle.Part("scene/txt_num")->Path()), "接住6个掉下来的牛!");
  puzzle.Play("catch:6");
  EXPECT_EQ(puzzle.notices, 1) << "exactly when the count reaches 0";
}

TEST_F(ContactLevels, MoreJigsawPiecesThanStartPositionsIsRefused) {
  TemplateLibrary& templates = TemplateLibrary::Instance();
  nlohmann::json tree = *templates.Load(NaodongDialog::LevelKey(1039));
  nlohmann::json& scene = tree["children"][0];
  nlohmann::json& level = tree["components"][0];
  nlohmann::json extra = scene["children"][1];
  extra["name"] = "piece6";
  scene["children"].push_back(extra);
  level["imgAry"].push_back("scene/piece6");
  templates.Add(NaodongDialog::LevelKey(1039), tree);
  puzzle.OpenLevel(1039);
  EXPECT_TRUE(puzzle.PromptShown(NaodongDialog::kMissingPrompt));
  EXPECT_EQ(puzzle.Dialog(), nullptr);
}

TEST_F(ContactLevels, TheFrameHangsStraightWithin5DegreesOfAMultipleOf45) {
  // From its 20 degrees: to 43 and to 2 succeed, to 38 does not.
  for (const auto& [by, wins] : {std::pair{23, true}, {-18, true}, {18, false}}) {
    SCOPED_TRACE(by);
    const int before = puzzle.notices;
    ASSERT_NE(puzzle.OpenLevel(1057), nullptr);
    puzzle.Play("drag:scene/tran_jia:0," + std::to_string(by));
    EXPECT_EQ(puzzle.notices - before, wins ? 1 : 0);
    if (wins) {
      puzzle.scene.Seconds(0.6f);
      EXPECT_TRUE(puzzle.ClaimReward());  // which closes the puzzle
    } else {
      Close();
    }
  }
}

}  // namespace
