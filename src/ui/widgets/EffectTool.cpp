/*
 * Starts looping or one-shot tweens on a node, measured from its state at the call. Calls on a
 * null, inactive or dying node are ignored. Looping ones run until they are killed from outside.
 */
#include "ui/widgets/EffectTool.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace {
bool Usable(const Node* view) { return view && view->ActiveInHierarchy() && !view->IsDestroying(); }
}  // namespace

// Swings between the current x and x + val: from 100 with val 20 it moves to 120 and back, each
// way taking `time`.
void EffectTool::ppMoveAnchorPosX(Node* view, float val, float time) {
  if (!Usable(view)) return;
  Tweens::AnchorPosX(view, view->AnchoredPosition().x + val, time)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

void EffectTool::ppMoveAnchorPosY(Node* view, float val, float time) {
  if (!Usable(view)) return;
  // Read once up front so that the second leg returns to the starting height.
  float y = view->AnchoredPosition().y;
  Tweens::Sequence(view)
      .Append(Tweens::AnchorPosY(view, y + val, time))
      .Append(Tweens::AnchorPosY(view, y, time))
      .SetLoops(-1);
}

void EffectTool::ppMoveY(Node* view, float val, float time) {
  if (!Usable(view)) return;
  Tweens::LocalMoveY(view, view->LocalPosition().y + val, time)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

void EffectTool::ppScale(Node* view, float val, float time, bool loop,
                         std::function<void()> callback, Component* owner) {
  if (!Usable(view)) return;
  Tween seq = Tweens::Sequence(view);
  // The targets are absolute, not relative to the current scale: val 0.1 goes to 1.1, then 0.9,
  // and a single run ends at 0.9.
  seq.Append(Tweens::Scale(view, 1 + val, time)).Append(Tweens::Scale(view, 1 - val, time));
  if (loop) {
    // An endless sequence never completes, so the callback is not used when looping.
    seq.SetLoops(-1);
  } else if (callback) {
    if (owner) seq.OwnedBy(owner);
    seq.OnComplete(std::move(callback));
  }
}

void EffectTool::ppFade(Component* image, float time) {
  if (!image || !Usable(image->GetNode())) return;
  Tweens::Sequence(image->GetNode())
      .Append(Tweens::Fade(image, 0, time))
      .Append(Tweens::Fade(image, 1, time))
      .SetLoops(-1);
}
