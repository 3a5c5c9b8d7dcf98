#include "ui/frame/GuideHandView.h"

#include <cmath>

#include "engine/scene/SceneTree.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "ui/widgets/EffectTool.h"

void GuideHandView::Show(const GuidePose& pose) {
  Node* hand = GetNode();
  Tweens::Kill(hand);
  // Has to come before the bobbing starts: EffectTool ignores a node that is not active in the
  // hierarchy.
  hand->SetActive(true);
  if (hand->IsInterface()) {
    hand->SetAnchoredPosition({pose.position.x, pose.position.y});
  } else {
    hand->SetWorldPosition({pose.position.x, pose.position.y, pose.position.z});
  }
  hand->SetLocalRotation(pose.rotation);
  hand->SetLocalScale(pose.scale);
  hand->SetAsLastSibling();
  // The bob is measured from the node's current position, so the pose must already be applied
  // here.
  switch (pose.motion) {
    case GuideMotion::BobVertical:
      if (hand->IsInterface())
        EffectTool::ppMoveAnchorPosY(hand, pose.distance, pose.seconds);
      else
        EffectTool::ppMoveY(hand, pose.distance, pose.seconds);
      break;
    case GuideMotion::BobSideways:
      EffectTool::ppMoveAnchorPosX(hand, pose.distance, pose.seconds);
      break;
    case GuideMotion::None:
      break;
  }
}

// Ends the motion but leaves the hand visible wherever the bob had brought it.
void GuideHandView::Stop() { Tweens::Kill(GetNode()); }

void GuideHandView::Hide() {
  Tweens::Kill(GetNode());
  GetNode()->SetActive(false);
}

bool GuideHandView::IsVisible() const { return GetNode()->ActiveInHierarchy(); }

Vector3 GuideHandView::SpotPointingAt(const Node* target, float rotation) const {
  Node* hand = GetNode();
  // Measured in place: a hidden hand is not laid out on its canvas.
  const bool wasActive = hand->ActiveSelf();
  if (!wasActive) hand->SetActive(true);
  // The finger's direction: up, turned counter-clockwise by `rotation` degrees.
  const float radians = rotation * 3.14159265f / 180.f;
  const Vector2 finger{-std::sin(radians), std::cos(radians)};
  // Measured on the screen: the hand and its target may sit on canvases of different scales.
  // The fingertip sits at the top of the upright hand picture.
  const Camera& cam = Tree()->GetCamera();
  auto screen = [&cam](const Node* n, Vector2 local) {
    return cam.WorldToScreen(n->LocalToWorld(local));
  };
  // A world target (a nest) is measured by its picture.
  RectF t = target->LocalRect();
  if (!target->IsInterface()) {
    const auto* sprite = target->GetComponent<SpriteRenderer>();
    if (!sprite) sprite = target->GetComponentInChildren<SpriteRenderer>();
    if (sprite) target = sprite->GetNode(), t = sprite->LocalBounds();
  }
  const RectF h = hand->LocalRect();
  const Vector2 centre = screen(target, {t.x + t.width / 2, t.y + t.height / 2});
  const Vector2 targetHalf =
      (screen(target, {t.XMax(), t.YMax()}) - screen(target, {t.x, t.y})) * 0.5f;
  const Vector2 handHalf = (screen(hand, {h.XMax(), h.YMax()}) - screen(hand, {h.x, h.y})) * 0.5f;
  const float targetReach =
      std::abs(finger.x) * std::abs(targetHalf.x) + std::abs(finger.y) * std::abs(targetHalf.y);
  const float handReach = std::max(std::abs(handHalf.x), std::abs(handHalf.y));
  // The fingertip a little inside the target's edge, so the hand overlaps what it names.
  const Vector2 spot = centre - finger * (handReach + targetReach * 0.6f);
  if (!hand->IsInterface()) {
    if (!wasActive) hand->SetActive(false);
    const Vector2 w = cam.ScreenToWorld(spot);
    return {w.x, w.y, hand->WorldPosition().z};
  }
  // How far one anchored unit moves the hand on the screen, measured on the hand itself.
  const Vector2 start = hand->AnchoredPosition();
  const Vector2 here = screen(hand, {0, 0});
  hand->SetAnchoredPosition(start + Vector2{100, 100});
  const Vector2 moved = screen(hand, {0, 0});
  hand->SetAnchoredPosition(start);
  if (!wasActive) hand->SetActive(false);
  const Vector2 perUnit = (moved - here) * 0.01f;
  if (perUnit.x == 0 || perUnit.y == 0) return {start.x, start.y, 0};
  const Vector2 anchored{start.x + (spot.x - here.x) / perUnit.x,
                         start.y + (spot.y - here.y) / perUnit.y};
  return {anchored.x, anchored.y, 0};
}
