/*
 * Measures a drag between huadongBegin and huadongEnd to tell a quick left swipe from other drags,
 * and slides two pages when it is one; tapping btn_succ solves the level.
 */
#include "minigames/puzzles/tap/GK1027.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "ui/relays/DragCompArea.h"

void GK1027::checkTemplate() {
  if (!childMark(btn_succ->GetNode())) reportTemplate("btn_succ has no child mark");
}

void GK1027::initData() {
  childMark(btn_succ->GetNode())->SetActive(false);
  btn_succ->onClick.AddListener(this, [this] {
    childMark(btn_succ->GetNode())->SetActive(true);
    tanGuo();
  });
}

void GK1027::huadongBegin(Node* area) {
  auto* relay = area ? area->GetComponent<DragCompArea>() : nullptr;
  beginMillis_ = millis_;
  beginX_ = relay ? relay->pointerPosition.x : 0;
}

void GK1027::huadongEnd(Node* area) {
  auto* relay = area ? area->GetComponent<DragCompArea>() : nullptr;
  if (!relay) return;
  const float moved = relay->pointerPosition.x - beginX_;
  // Leftward movement is negative: from x 400 to 50 in 300 ms is -350 and turns the page, while
  // exactly -300 does not.
  if (moved < -kSwipeUnits && millis_ - beginMillis_ < kSwipeMillis) {
    Tweens::LocalMoveX(tran1, kPageX, kTurnSeconds);
    Tweens::LocalMoveX(tran2, 0, kTurnSeconds);
  }
}
