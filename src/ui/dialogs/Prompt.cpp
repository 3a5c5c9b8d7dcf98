/*
 * Unfolds a line of text in its height slot, waits, then folds it flat, with isUse true until the
 * fold completes.
 */
#include "ui/dialogs/Prompt.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void Prompt::Awake() {
  group_ = GetNode()->GetComponent<CanvasGroup>();
  if (!group_) group_ = GetNode()->AddComponent<CanvasGroup>();
  // A prompt never takes presses meant for what lies below it.
  group_->blocksRaycasts = false;
}

void Prompt::show(const std::string& str) {
  isUse = true;
  txt->SetText(str);
  group_->SetAlpha(1);
  Node* view = GetNode();
  Tweens::Kill(view);
  // The slot sets the height above the parent's origin: cengIndex 2 gives y 100.
  view->SetLocalPosition({0, kSlotHeight * static_cast<float>(cengIndex), 0});
  view->SetLocalScale(Vector3{1, 0, 1});
  Tweens::Scale(view, Vector3{1, 1, 1}, kOpenSeconds);
  // The wait counts from show, so it includes the 0.2 s of unfolding; folding starts at 1.3 s.
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this, view] {
        Tweens::Scale(view, Vector3{1, 0, 1}, kCloseSeconds).OwnedBy(this).OnComplete([this] {
          isUse = false;
        });
      },
      kStaySeconds));
}
