/*
 * A tap on the tree swaps it for the fallen one and starts a walk; the level is solved only when
 * the walk ends.
 */
#include "minigames/puzzles/tap/GK1012.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void GK1012::checkTemplate() {
  if (!childMark(img_shu2->GetNode())) reportTemplate("img_shu2 has no child mark");
}

void GK1012::initData() {
  img_shu2->GetNode()->SetActive(false);
  childMark(img_shu2->GetNode())->SetActive(false);
  btn_shu->onClick.AddListener(this, [this] { onShu(); });
}

void GK1012::onShu() {
  // With the button gone, a second tap cannot start another walk.
  btn_shu->GetNode()->SetActive(false);
  img_shu2->GetNode()->SetActive(true);
  Tweens::AnchorPosX(img_hai, kCrossX, kWalkSeconds).SetEase(Ease::Linear).OnComplete([this] {
    childMark(img_shu2->GetNode())->SetActive(true);
    tanGuo();
  });
}
