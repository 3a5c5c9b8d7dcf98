/*
 * Turns pointer events into clicks and a press animation. Pressing and releasing each replace the
 * pulse_ tween, and restScale_ keeps the scale to return to.
 */
#include "engine/ui/Button.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Button::Click() {
  if (!IsInteractable()) return;
  if (App* app = App::Current(); app && !clickSound.empty()) app->PlayClickSound(clickSound);
  onClick.Invoke();
}

void Button::OnPointerDown(PointerEvent&) {
  if (!IsInteractable() || !pressScale) return;
  Node* n = GetNode();
  // Pressed again while still springing back, the node may be at 0.95 instead of 1; reading that
  // would shrink the button for good, so the earlier rest scale is kept.
  if (!pressed_) restScale_ = pulse_.IsActive() ? restScale_ : n->LocalScale();
  pressed_ = true;
  pulse_.Kill();
  pulse_ = Tweens::Scale(n, restScale_ * pressedScale, 0.06f).SetEase(Ease::Linear);
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  pulse_.Kill();
  pulse_ = Tweens::Scale(GetNode(), restScale_, 0.1f).SetEase(Ease::OutBack);
}

void Button::OnPointerUp(PointerEvent&) { Release(); }

void Button::OnPointerClick(PointerEvent&) { Click(); }

void Button::OnDisable() {
  if (pressed_) {
    pulse_.Kill();
    pressed_ = false;
    // Set directly, with no spring back.
    GetNode()->SetLocalScale(restScale_);
  }
}
