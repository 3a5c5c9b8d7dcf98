/*
 * Gives two jars one tap handler, which advances the jar's picture with its count and, at the last
 * count, shows img_cuo and solves the level.
 */
#include "minigames/puzzles/tap/GK1056.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Effect.h"

void GK1056::checkTemplate() {
  // States run from 0 to kPourTaps, so 2 taps need 3 pictures.
  for (UIEffect* jar : {pzi1, pzi2})
    if (static_cast<int>(jar->sprs.size()) <= kPourTaps)
      reportTemplate("a jar needs a picture for each of its " + std::to_string(kPourTaps + 1) +
                     " states");
}

void GK1056::initData() {
  count1 = 0;
  count2 = 0;
  pzi1->play(0);
  pzi2->play(0);
  img_cuo->GetNode()->SetActive(false);
  // The count goes by reference, so onJar advances this jar's own member.
  btn_pzi1->onClick.AddListener(this, [this] { onJar(pzi1, count1); });
  btn_pzi2->onClick.AddListener(this, [this] { onJar(pzi2, count2); });
}

void GK1056::onJar(UIEffect* jar, int& count) {
  if (count >= kPourTaps) return;
  ++count;
  jar->play(count);
  if (count == kPourTaps) {
    img_cuo->GetNode()->SetActive(true);
    tanGuo();
  }
}
