#include "minigames/puzzles/tap/GK1012.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void GK1012::checkTemplate() {
  if (img_shu2 && !childMark(img_shu2->GetNode())) reportTemplate("img_shu2 has no child mark");
}

void GK1012::initData() {
  if (img_shu2) {
    img_shu2->GetNode()->SetActive(false);
    if (Node* mark = childMark(img_shu2->GetNode())) mark->SetActive(false);
  }
  if (btn_shu) btn_shu->onClick.AddListener(this, [this] { onShu(); });
}

void GK1012::onShu() {
  if (!img_shu2 || !img_hai || !btn_shu) return;
  btn_shu->GetNode()->SetActive(false);
  img_shu2->GetNode()->SetActive(true);
  Tweens::AnchorPosX(img_hai, kCrossX, kWalkSeconds).SetEase(Ease::Linear).OnComplete([this] {
    if (Node* mark = childMark(img_shu2->GetNode())) mark->SetActive(true);
    tanGuo();
  });
}
