/*
 * Runs a level in two stages, with isMove telling them apart. Ending a drag with the parents close
 * enough locks dragging and shows img_ax, from which bringOutCub releases the cubs by calling
 * itself through a timed sequence. Each tapped cub is hidden and counted, and the last one solves
 * the level.
 */
#include "minigames/puzzles/tap/GK1026.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void GK1026::checkTemplate() {
  if (btn_sbigAry.empty()) reportTemplate("has no cubs in btn_sbigAry");
  for (Button* cub : btn_sbigAry)
    if (!cub) reportTemplate("a cub of btn_sbigAry is empty");
  if (!childMark(img_ax)) reportTemplate("img_ax has no child mark");
}

void GK1026::initData() {
  isMove = true;
  bigIndex = 0;
  succCount = 0;
  img_ax->SetActive(false);
  childMark(img_ax)->SetActive(false);
  cubHomes_.clear();
  for (Button* cub : btn_sbigAry) {
    // Homes are read before bringOutCub moves any cub, and share btn_sbigAry's indices.
    cubHomes_.push_back(cub->GetNode()->AnchoredPosition());
    cub->GetNode()->SetActive(false);
    cub->onClick.AddListener(this, [this, cub] { onCub(cub); });
  }
}

void GK1026::startDragFunc(Node*) {}

void GK1026::moveDragYun(Node* tran) {
  if (isMove) GkLevel::moveDragYun(tran);
}

void GK1026::endDragFunc(Node*) {
  // Once isMove is false a later drag end returns here, so a second chain of cubs cannot start.
  if (!isMove || !within(btn_big1, btn_big2, kMeetDistance, kMeetDistance)) return;
  isMove = false;
  const Vector2 a = btn_big1->AnchoredPosition();
  const Vector2 b = btn_big2->AnchoredPosition();
  // Midpoint of the parents: x of -100 and 60 puts the heart at -20.
  img_ax->SetAnchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
  img_ax->SetActive(true);
  bringOutCub();
}

void GK1026::bringOutCub() {
  if (bigIndex >= static_cast<int>(btn_sbigAry.size())) return;
  const auto i = static_cast<size_t>(bigIndex);
  Node* cub = btn_sbigAry[i]->GetNode();
  cub->SetActive(true);
  cub->SetAnchoredPosition(img_ax->AnchoredPosition());
  Tweens::AnchorPos(cub, cubHomes_[i], kCubSeconds);
  // The next cub follows on the heart's clock, so a cub tapped away on its way does not stop
  // the others.
  Tweens::Sequence(img_ax).AppendInterval(kCubSeconds).AppendCallback([this] {
    ++bigIndex;
    bringOutCub();
  });
}

void GK1026::onCub(Button* cub) {
  Node* node = cub->GetNode();
  // A hidden cub is already counted, or not out yet.
  if (!node->ActiveSelf()) return;
  node->SetActive(false);
  ++succCount;
  if (succCount == static_cast<int>(btn_sbigAry.size())) {
    childMark(img_ax)->SetActive(true);
    tanGuo();
  }
}
