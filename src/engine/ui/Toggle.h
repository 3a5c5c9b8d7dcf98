#pragma once

#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"

class ToggleGroup;

// An on/off switch: a click flips it (in a group, turning one on turns the others off and
// an on toggle cannot be clicked off unless the group allows it). `graphic` (the check
// mark) is shown while on. onValueChanged fires on every change.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Signal<bool> onValueChanged;
  Node* graphic = nullptr;
  ToggleGroup* group = nullptr;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
};

// Makes its toggles exclusive. Toggles join when they are enabled with `group` set.
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return toggles_; }
  Toggle* FirstOn() const;
  bool AnyOn() const { return FirstOn() != nullptr; }
  void SetAllTogglesOff();

 protected:
  void OnDestroy() override;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void TurnedOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};
