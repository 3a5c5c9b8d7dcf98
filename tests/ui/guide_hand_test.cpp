#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/tools/DataTool.h"
#include "ui/frame/GuideHandView.h"

namespace {

// The tutorial steps shown through the two hand views, as the rules ask for them.
TEST(GuideHands, StepsUseTheWorldOrTheScreenHandAndHideTogether) {
  UiScene scene;
  Node* world = scene.Instantiate("prefab/scene/game/parts#GuideHandWorld", scene.Tree().Root());
  Node* screen = scene.Instantiate("prefab/scene/game/parts#GuideHand", scene.promptLayer);
  DataTool::hands().shou = world->GetComponent<GuideHandView>();
  DataTool::hands().shouImg = screen->GetComponent<GuideHandView>();
  EXPECT_FALSE(DataTool::hands().shou->IsVisible());

  // Step 1 is given the spot above its box: the hand hangs below it, finger down.
  DataTool::showYindao(1, 1.5f, -2, 0);
  EXPECT_TRUE(world->ActiveInHierarchy());
  EXPECT_FALSE(screen->ActiveInHierarchy());
  EXPECT_NEAR(world->WorldPosition().x, 1.5f, 1e-4);
  EXPECT_NEAR(world->WorldPosition().y, -2.45f, 1e-4);
  EXPECT_EQ(world->LocalRotation(), 180);
  float highest = -2.45f;
  for (int i = 0; i < 30; ++i) {
    scene.Frames(1);
    highest = std::max(highest, world->WorldPosition().y);
  }
  EXPECT_NEAR(highest, -2.3f, 0.01);  // bobs 15 design units

  DataTool::showYindao(3, -100, 200, 0);
  EXPECT_TRUE(screen->ActiveInHierarchy());
  EXPECT_EQ(screen->AnchoredPosition(), (Vector2{-100, 200}));
  EXPECT_EQ(screen->LocalRotation(), 90);

  DataTool::hideYindao();
  EXPECT_FALSE(DataTool::hands().shou->IsVisible());
  EXPECT_FALSE(DataTool::hands().shouImg->IsVisible());
  DataTool::hands().shou = nullptr;
  DataTool::hands().shouImg = nullptr;
}

}  // namespace
