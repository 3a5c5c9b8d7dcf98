#include "app/script/GuideHandCheck.h"

#include <cmath>

#include "core/tools/DataTool.h"
#include "core/tools/GuideHand.h"
#include "engine/play/Actionability.h"
#include "engine/play/PlayDriver.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

namespace {
const Node* NodeOf(GuideHand* hand) {
  // The game's hands are views: behaviours on the hand's node.
  const auto* view = dynamic_cast<const Behaviour*>(hand);
  return view ? view->GetNode() : nullptr;
}

// The screen in design units: 750 wide, as tall as the window's shape makes it.
RectF ScreenInDesign(const PlayDriver& driver) {
  const Camera& cam = driver.Tree().GetCamera();
  const Vector2 a = driver.ScreenToDesign({0, 0});
  const Vector2 b = driver.ScreenToDesign(
      {static_cast<float>(cam.ScreenWidth()), static_cast<float>(cam.ScreenHeight())});
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
}  // namespace

const Node* ShownGuideHand() {
  const DataTool::GuideHands& hands = DataTool::hands();
  for (GuideHand* hand : {hands.shou, hands.shouImg})
    if (hand && hand->IsVisible()) return NodeOf(hand);
  return nullptr;
}

std::string DescribeRect(const RectF& r) {
  auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "[" + whole(r.x) + " " + whole(r.y) + " " + whole(r.width) + "x" + whole(r.height) + "]";
}

std::string WhyHandMisses(const PlayDriver& driver, const Node* hand, const Node* target) {
  const RectF h = driver.DesignRectOf(hand);
  const std::string handText =
      "the hand (" + actionability::ShortPath(driver, hand) + ") at " + DescribeRect(h);
  const std::string targetName = actionability::ShortPath(driver, target);
  if (!driver.IsVisibleNode(target)) return handText + ", " + targetName + " is not shown";
  const RectF t = driver.DesignRectOf(target);
  const std::string targetText = targetName + " at " + DescribeRect(t);
  const RectF screen = ScreenInDesign(driver);
  // Touching edges is not overlapping: the hand must lie on the target.
  const bool overlaps = h.x < t.XMax() && t.x < h.XMax() && h.y < t.YMax() && t.y < h.YMax();
  // Half a unit of slack for rounding at the screen's edges.
  const bool inside = h.x >= screen.x - 0.5f && h.y >= screen.y - 0.5f &&
                      h.XMax() <= screen.XMax() + 0.5f && h.YMax() <= screen.YMax() + 0.5f;
  if (!inside)
    return handText + " leaves the screen " + DescribeRect(screen) + " (it should point at " +
           targetText + ")";
  if (!overlaps) return handText + " misses " + targetText;
  return {};
}

Vector2 FingertipOf(const PlayDriver& driver, const Node* hand) {
  const Camera& cam = driver.Tree().GetCamera();
  RectF r = hand->LocalRect();
  const Node* picture = hand;
  if (!hand->IsInterface()) {
    const auto* sprite = hand->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = hand->GetComponentInChildren<SpriteRenderer>();
    if (sprite) r = sprite->LocalBounds(), picture = sprite->GetNode();
  }
  // Local y points up: the top edge is YMax.
  return cam.WorldToScreen(picture->LocalToWorld({r.x + r.width / 2, r.YMax()}));
}
