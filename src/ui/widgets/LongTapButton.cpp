/*
 * Sorts a press into a tap or a long press with one delayed coroutine. Pressing starts it, and
 * releasing or leaving stops it; if it fires first, isLongTap lets Update run the repeat action
 * and keeps the release from counting as a tap.
 */
#include "ui/widgets/LongTapButton.h"

void LongTapButton::OnPointerDown(PointerEvent&) {
  isDown = true;
  isLongTap = false;
  timeCount = 0;
  StopCoroutine(iEnumerator);
  iEnumerator = StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        iEnumerator = {};
        isLongTap = true;
        timeCount = 0;
        if (longTapAction) longTapAction();
      },
      kLongPressSeconds));
}

void LongTapButton::Update(float dt) {
  if (!isLongTap || !longAlwaysAction) return;
  timeCount += dt;
  // A small tolerance keeps float sums of frame times (0.0333… × 3) on the 0.1 s beat.
  if (timeCount >= kRepeatSeconds - 1e-4f) {
    timeCount = 0;
    longAlwaysAction();
  }
}

void LongTapButton::OnPointerUp(PointerEvent&) {
  // Leaving the button clears isDown, so a release after that does nothing.
  if (!isDown) return;
  isDown = false;
  StopCoroutine(iEnumerator);
  bool wasLong = isLongTap;
  isLongTap = false;
  if (!wasLong && tapAction) tapAction();
}

void LongTapButton::OnPointerExit(PointerEvent&) {
  isDown = false;
  StopCoroutine(iEnumerator);
  isLongTap = false;
}

void LongTapButton::OnDisable() {
  isDown = false;
  isLongTap = false;
  iEnumerator = {};
}
