/*
 * Keeps a value within its range and shows its share of the maximum as an image's fill amount.
 */
#include "app/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Image.h"

void ProgressBar::SetValue(float value) {
  value_ = std::clamp(value, 0.f, maxValue > 0 ? maxValue : 0.f);
  Apply();
}

void ProgressBar::SetMaxValue(float max) {
  maxValue = max;
  // Clamps again: a value of 80 under a new maximum of 50 becomes 50, a full bar.
  SetValue(value_);
}

void ProgressBar::Awake() {
  if (fill) {
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
  }
  Apply();
}

void ProgressBar::Apply() {
  if (fill) fill->SetFillAmount(maxValue > 0 ? value_ / maxValue : 0.f);
}
