#include "ui/widgets/LongTapButton.h"

void LongTapButton::OnPointerDown(PointerEvent&) {
  isDown = true;
  isLongTap = false;
  repeated = false;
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
    repeated = true;
    longAlwaysAction();
  }
}

void LongTapButton::OnPointerUp(PointerEvent&) {
  if (!isDown) return;
  isDown = false;
  StopCoroutine(iEnumerator);
  // A press released on the long-press beat, before its first repeat, did nothing yet on a
  // button with no long-press action of its own: it still counts as a tap.
  const bool didNothing = !isLongTap || (!longTapAction && !repeated);
  isLongTap = false;
  if (didNothing && tapAction) tapAction();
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
