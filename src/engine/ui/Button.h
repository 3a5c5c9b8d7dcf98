#pragma once

#include <functional>
#include <string>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"
#include "engine/tween/Tween.h"

// Something the player presses: interactable unless switched off here or by a canvas group.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  bool IsInteractable() const;
};

// A button: a click (press and release on it, no drag) raises onClick and hands its click
// sound to the running app (App::PlayClickSound). While pressed it shrinks to pressedScale
// and springs back on release.
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Signal<> onClick;
  bool pressScale = true;
  float pressedScale = 0.9f;
  std::string clickSound = "audio/click";  // empty: silent

  // What a click does, without the pointer (keyboard, tests).
  void Click();

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

 protected:
  void OnDisable() override;

 private:
  void Release();
  Tween pulse_;
  Vector3 restScale_{1, 1, 1};
  bool pressed_ = false;
};
