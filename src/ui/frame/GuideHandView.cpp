/*
 * Poses the hand node and hands its endless bobbing to EffectTool. Show() can be called
 * repeatedly, since it ends the previous motion before placing the hand again.
 */
#include "ui/frame/GuideHandView.h"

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
