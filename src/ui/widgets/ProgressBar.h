#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

class Image;

// A horizontal progress bar: `fill` (an image, made a left-to-right filled one) shows
// value / maxValue. The picture follows a rising value quickly but smoothly, so a jump
// reads as movement; a falling value is shown at once.
class ProgressBar : public Behaviour {
 public:
  Image* fill = nullptr;
  float maxValue = 100;
  // How fast the picture closes the gap to a rising value (fraction of the gap per second).
  float followRate = 8;
  // Called with the fraction the picture shows each time it changes (labels that read it).
  std::function<void(float)> onShown;

  float Value() const { return value_; }
  // Clamped to 0..maxValue.
  void SetValue(float value);
  void SetMaxValue(float maxValue);
  // The fraction the picture shows right now.
  float ShownFraction() const { return shown_; }

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  // The picture has caught up with the value.
  bool UpdateIdle() const override { return shown_ >= Target(); }

 private:
  float Target() const { return maxValue > 0 ? value_ / maxValue : 0.f; }
  void Show(float fraction);
  float value_ = 0;
  float shown_ = 0;
};
