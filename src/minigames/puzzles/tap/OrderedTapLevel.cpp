/*
 * Judges an order of taps with one running count instead of a stored list. onTap marks a button
 * and advances sucssCount only when that button is the next one due; onOk compares the count with
 * the number of buttons, then solves the level or flashes the cross and clears the marks. GK1015
 * extends initData and onMarksCleared to hide and restore its number line.
 */
#include "minigames/puzzles/tap/OrderedTapLevel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void OrderedTapLevel::checkTemplate() {
  if (btnAry.size() < 2) reportTemplate("needs at least two buttons to order");
  for (Button* b : btnAry)
    if (!b || !childMark(b->GetNode())) reportTemplate("a button has no child mark");
}

void OrderedTapLevel::initData() {
  hideResult(img_cuo);
  clearMarks();
  index = 1;
  sucssCount = 0;
  for (size_t j = 0; j < btnAry.size(); ++j)
    btnAry[j]->onClick.AddListener(this, [this, j] { onTap(static_cast<int>(j)); });
  btn_ok->onClick.AddListener(this, [this] { onOk(); });
}

void OrderedTapLevel::onTap(int j) {
  if (j < 0 || j >= static_cast<int>(btnAry.size())) return;
  Node* mark = childMark(btnAry[static_cast<size_t>(j)]->GetNode());
  if (mark->ActiveSelf()) return;
  mark->SetActive(true);
  if (auto* picture = mark->GetComponent<Image>())
    picture->SetSprite("gk/x" + std::to_string(index));
  ++index;
  // Taps 0, 1, 2 raise the count to 3. Taps 1, 0, 2 leave it at 1, because button 1 is marked by
  // then and cannot be tapped again to catch up.
  if (sucssCount == j) sucssCount = j + 1;
}

void OrderedTapLevel::onOk() {
  // Read before the reset below wipes the count.
  const bool right = sucssCount == static_cast<int>(btnAry.size());
  index = 1;
  sucssCount = 0;
  if (right) {
    showTick(img_cuo);
    tanGuo();
    return;
  }
  crossFlash(img_cuo, kCrossSeconds, "gk/cha");
  // The marks clear when the cross has faded; a tween on the cross, so it dies with the level.
  Tweens::Sequence(img_cuo->GetNode()).AppendInterval(kCrossSeconds).AppendCallback([this] {
    clearMarks();
    onMarksCleared();
  });
}

void OrderedTapLevel::clearMarks() {
  for (Button* b : btnAry) childMark(b->GetNode())->SetActive(false);
}

void GK1015::initData() {
  OrderedTapLevel::initData();
  txt_da->SetText(kNumbers);
  for (Button* b : btnAry) b->onClick.AddListener(this, [this] { txt_da->SetText(""); });
}

void GK1015::onMarksCleared() { txt_da->SetText(kNumbers); }
