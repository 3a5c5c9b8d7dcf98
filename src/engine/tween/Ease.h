#pragma once

#include <functional>

// Easing curves: pure functions from linear progress t in [0, 1] to eased progress (0 → 0,
// 1 → 1; Back and Elastic overshoot in between). Tweens use OutQuad unless told otherwise.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);
// The curve by name ("Linear", "OutQuad", …) for templates; false when unknown.
bool EaseFromName(const char* name, Ease& out);
