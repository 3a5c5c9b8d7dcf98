/*
 * Moves img_shu one step at a time from four arrows, a tap and a held press sharing one handler,
 * and checks after each move whether it is near enough to img_nai to solve the level.
 */
#include "minigames/puzzles/tap/GK1022.h"

#include "ui/widgets/LongTapButton.h"

namespace {
constexpr int kDirections = 4;
}  // namespace

void GK1022::checkTemplate() {
  if (btnAry.size() != kDirections)
    reportTemplate("needs " + std::to_string(kDirections) + " arrows, has " +
                   std::to_string(btnAry.size()));
  for (LongTapButton* arrow : btnAry)
    if (!arrow) reportTemplate("an arrow of btnAry is empty");
  if (!childMark(img_shu)) reportTemplate("img_shu has no child mark");
}

void GK1022::initData() {
  sp = 10;
  childMark(img_shu)->SetActive(false);
  for (size_t j = 0; j < btnAry.size(); ++j) {
    // Copied by value into both callbacks, since j is gone by the time an arrow is pressed.
    const int direction = static_cast<int>(j);
    btnAry[j]->setOnTap([this, direction] { step(direction); });
    btnAry[j]->setOnLongAlwaysTap([this, direction] { step(direction); });
  }
}

void GK1022::step(int direction) {
  Vector2 p = img_shu->AnchoredPosition();
  switch (direction) {
    case 0:
      p.y -= sp;
      break;
    case 1:
      p.x -= sp;
      break;
    case 2:
      p.x += sp;
      break;
    case 3:
      p.y += sp;
      break;
    default:
      return;
  }
  img_shu->SetAnchoredPosition(p);
  Node* mark = childMark(img_shu);
  // The mark doubles as the solved flag: later steps still move img_shu but cannot call tanGuo
  // again.
  if (!mark->ActiveSelf() && within(img_shu, img_nai, kReach, kReach)) {
    mark->SetActive(true);
    tanGuo();
  }
}
