// The tutorial hand as a new player follows it: every step's hand lies on the screen, touches
// the control the step is about, and visibly bobs; the screenshots show where it points.

#include <algorithm>

#include "PenScene.h"
#include "engine/scene/SpriteRenderer.h"
#include "ui/frame/GuideHandView.h"

using namespace game_test;

namespace {
constexpr float kScreenW = 750, kScreenH = 1334;

// A node's rectangle on the screen: an interface node's own, a world node's picture.
RectF OnScreen(GameScene& scene, const Node* node) {
  auto* sprite = node->GetComponent<SpriteRenderer>();
  if (!sprite && !node->IsInterface()) sprite = node->GetComponentInChildren<SpriteRenderer>();
  if (node->IsInterface() || !sprite) return scene.Driver().ScreenRectOf(node);
  node = sprite->GetNode();
  const RectF r = sprite->LocalBounds();
  const Camera& cam = scene.Tree().GetCamera();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.XMax(), r.y}, Vector2{r.XMax(), r.YMax()},
                    Vector2{r.x, r.YMax()}}) {
    const Vector2 s = cam.WorldToScreen(node->LocalToWorld(c));
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

std::string Describe(const RectF& r) {
  return "[" + std::to_string(int(r.x)) + " " + std::to_string(int(r.y)) + " " +
         std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

// The hand now shown, world or screen.
Node* Hand(GameScene& scene) {
  for (GuideHandView* hand : {scene.View().shou, scene.View().shouImg})
    if (hand && hand->IsVisible()) return hand->GetNode();
  return nullptr;
}

// Over one bob: the hand stays on screen and on the target, and travels about 15 units.
void ExpectPointsAt(GameScene& scene, int step, const Node* target, const std::string& shot) {
  SCOPED_TRACE("step " + std::to_string(step));
  ASSERT_EQ(scene.gm().ydIndex, step);
  Node* hand = Hand(scene);
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(scene.View().shou->IsVisible() && scene.View().shouImg->IsVisible())
      << "both hands shown";
  ASSERT_NE(target, nullptr);
  float lowX = 1e30f, highX = -1e30f, lowY = 1e30f, highY = -1e30f;
  for (int i = 0; i < 30; ++i) {
    const RectF h = OnScreen(scene, hand);
    const RectF t = OnScreen(scene, target);
    EXPECT_TRUE(Overlap(h, t)) << "hand " << Describe(h) << " target " << Describe(t);
    EXPECT_TRUE(h.x >= 0 && h.y >= 0 && h.XMax() <= kScreenW && h.YMax() <= kScreenH)
        << "hand " << Describe(h);
    lowX = std::min(lowX, h.x), highX = std::max(highX, h.x);
    lowY = std::min(lowY, h.y), highY = std::max(highY, h.y);
    if (i == 0 && !shot.empty()) scene.Driver().Screenshot(shot);
    scene.Frames(1);
  }
  const float travel = std::max(highX - lowX, highY - lowY);
  EXPECT_GT(travel, 10);
  EXPECT_LT(travel, 25);
}

std::string Shot(int step) {
  return std::string(PETNEST_BINARY_DIR) + "/tutorial-step-" + std::to_string(step) + ".png";
}
}  // namespace

// A fresh game followed step by step: the first box, the second box once the first pet is
// placed, the achievements button, the travel button, then in the travel view its trip
// button, after the trip's chest the travel events, home again the next nest to buy, and
// once it is bought with a pet waiting, that nest.
TEST(TutorialHand, EachStepPointsAtItsControlOnScreen) {
  GameScene scene(true);
  scene.Open();
  scene.Seconds(7);
  ExpectPointsAt(scene, 1, scene.Board().boxAry[0]->GetNode(), Shot(1));

  TapBox(scene, 0);
  scene.Seconds(1.5);
  scene.TapNest(0);
  scene.Seconds(1);
  ExpectPointsAt(scene, 2, scene.Board().boxAry[1]->GetNode(), Shot(2));

  TapBox(scene, 1);
  scene.Seconds(1.5);
  scene.TapNest(1);
  scene.Seconds(1);
  ExpectPointsAt(scene, 3, scene.View().tran_chengjiu, Shot(3));

  scene.gm().travelNum = 3;
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(scene.View().tran_chengjiu));
  Settle(scene);
  EXPECT_TRUE(BaseDialog::isViewNameShow("chengjiu"));
  scene.Tap("ChengjiuDialog/Panel/box/btn_close");
  Settle(scene);
  ExpectPointsAt(scene, 4, scene.View().bottomCtn->FindDescendant("btn_0"), Shot(4));

  scene.Driver().TapAt(
      scene.Driver().ScreenPositionOf(scene.View().bottomCtn->FindDescendant("btn_0")));
  scene.Seconds(1);
  ExpectPointsAt(scene, 5, scene.Driver().Find("eventUI/btn_quan"), Shot(5));

  scene.Tap("eventUI/btn_quan");
  scene.Seconds(3);
  scene.Tap("TurntableItemDialog/Panel/box/btn_linqu");
  Settle(scene);
  ExpectPointsAt(scene, 6, scene.Driver().Find("eventUI/btn_event"), Shot(6));

  scene.Tap("eventUI/btn_event");
  Settle(scene);
  scene.Tap("TrEventDialog/Panel/box/btn_close");
  Settle(scene);
  scene.Tap("roleUI/ui/btn_back");
  scene.Seconds(1);
  ExpectPointsAt(scene, 7, scene.Nest(2).GetNode(), Shot(7));

  scene.gm().gold = 1000;
  scene.NewPet(5);
  scene.TapNest(2);
  Settle(scene);
  scene.Tap("AlertDialog/Panel/box/ctn/btn_ok");
  Settle(scene);
  ExpectPointsAt(scene, 8, scene.Nest(2).GetNode(), Shot(8));
}

// Every open nest full and three pets of one quality in the pen: cancelling a move points at
// the merge button.
TEST(TutorialHand, MergeStepPointsAtTheMergeButton) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().ydIndex = 8;
  scene.Open();
  scene.Unlock(2);
  for (int nest = 0; nest < 3; ++nest) scene.PlacePet(nest, nest + 1);
  for (int species : {4, 5, 6}) scene.NewPet(species);
  const Vector2 at = scene.NestScreen(0);
  scene.Driver().PressAt(at);
  scene.Seconds(0.7);
  scene.Driver().ReleaseAt(at);
  Settle(scene);
  ASSERT_TRUE(scene.View().btn_cancel->ActiveInHierarchy());
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(scene.View().btn_cancel));
  Settle(scene);
  ExpectPointsAt(scene, 9, scene.View().bottomCtn->FindDescendant("btn_1"), Shot(9));
}

// Closing the achievements with their tickets unclaimed points at them again; the tickets
// claimed later, from anywhere, move the tutorial on to the travel button.
TEST(TutorialHand, AchievementsLeftUnclaimedStillLeadOn) {
  GameScene scene(true);
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  scene.Seconds(1);
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(scene.View().tran_chengjiu));
  Settle(scene);
  scene.Tap("ChengjiuDialog/Panel/box/btn_close");
  Settle(scene);
  ExpectPointsAt(scene, 3, scene.View().tran_chengjiu, "");

  scene.gm().grantRewards({ChildParamVo::Reward("travel", 0, 3)});
  Settle(scene);
  ExpectPointsAt(scene, 4, scene.View().bottomCtn->FindDescendant("btn_0"), "");
}
