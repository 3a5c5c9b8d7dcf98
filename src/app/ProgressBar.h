#pragma once

#include "engine/scene/Behaviour.h"

class Image;

// A horizontal progress bar: `fill` (an image, made a left-to-right filled one) shows
// value / maxValue.
class ProgressBar : public Behaviour {
 public:
  Image* fill = nullptr;
  float maxValue = 100;

  float Value() const { return value_; }
  // Clamped to 0..maxValue.
  void SetValue(float value);
  void SetMaxValue(float maxValue);

 protected:
  void Awake() override;

 private:
  void Apply();
  float value_ = 0;
};
