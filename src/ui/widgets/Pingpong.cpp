/*
 * Starts and stops an endless scale pulse on its own node, with isPlaying making repeated calls
 * harmless.
 */
#include "ui/widgets/Pingpong.h"

#include "engine/tween/Tweens.h"
#include "ui/widgets/EffectTool.h"

void Pingpong::play() {
  if (isPlaying) return;
  Node* view = GetNode();
  // Must come before ppScale, which ignores an inactive view.
  view->SetActive(true);
  view->SetLocalScale(1);
  EffectTool::ppScale(view, 0.1f, 0.5f, true);
  isPlaying = true;
}

void Pingpong::stop() {
  if (!isPlaying) return;
  Node* view = GetNode();
  view->SetActive(false);
  Tweens::Kill(view);
  isPlaying = false;
}
