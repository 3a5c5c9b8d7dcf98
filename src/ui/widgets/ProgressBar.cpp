/*
 * Eases the shown fraction up towards its target, sending every change through Show so onShown
 * hears it.
 */
#include "ui/widgets/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Image.h"

void ProgressBar::Awake() {
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  Show(Target());
}

void ProgressBar::SetValue(float value) {
  value_ = std::clamp(value, 0.f, maxValue > 0 ? maxValue : 0.f);
  if (Target() < shown_) Show(Target());
}

void ProgressBar::SetMaxValue(float max) {
  maxValue = max;
  SetValue(value_);
}

void ProgressBar::Update(float dt) {
  const float target = Target();
  if (shown_ >= target) return;
  // At rate 8, a 0.05 s frame closes 0.4 of the gap.
  const float step = std::clamp(followRate * dt, 0.f, 1.f);
  float next = shown_ + (target - shown_) * step;
  // Steps close only part of the gap, so the last 0.002 snaps shut and UpdateIdle can turn true.
  if (target - next < 0.002f) next = target;
  Show(next);
}

void ProgressBar::Show(float fraction) {
  shown_ = fraction;
  fill->SetFillAmount(fraction);
  if (onShown) onShown(fraction);
}
