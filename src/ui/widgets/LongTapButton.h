#pragma once

#include <functional>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

// A button that tells a tap from a long press: held for 0.5 s it calls the long-press action
// once, then the repeat action every 0.1 s while still held; releasing after a long press
// calls no tap (unless that press ran nothing: no long-press action and no repeat yet), and
// leaving the button cancels everything.
class LongTapButton : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerExitHandler {
 public:
  static constexpr float kLongPressSeconds = 0.5f;
  static constexpr float kRepeatSeconds = 0.1f;

  std::function<void()> longTapAction;
  std::function<void()> tapAction;
  std::function<void()> longAlwaysAction;
  TaskHandle iEnumerator;
  bool isDown = false;
  bool isLongTap = false;
  bool repeated = false;  // the held press has run its repeat action at least once
  float timeCount = 0;

  void setOnLongTap(std::function<void()> action) { longTapAction = std::move(action); }
  void setOnTap(std::function<void()> action) { tapAction = std::move(action); }
  void setOnLongAlwaysTap(std::function<void()> action) { longAlwaysAction = std::move(action); }

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerExit(PointerEvent& e) override;

 protected:
  bool WantsUpdate() const override { return true; }
  void Update(float dt) override;
  void OnDisable() override;
};
