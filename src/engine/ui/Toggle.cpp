/*
 * Keeps a toggle's state, its graphic and its group in step. State changes go through Apply, which
 * switches the others in the group off before it notifies its own listeners. Only enabled toggles
 * join a group's list.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Node.h"

void Toggle::OnEnable() {
  if (graphic) graphic->SetActive(isOn_);
  if (group) group->Register(this);
  if (isOn_ && group) group->TurnedOn(this);
}

void Toggle::OnDisable() {
  if (group) group->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group == g) return;
  if (group) group->Unregister(this);
  group = g;
  if (group && IsActiveAndEnabled()) {
    group->Register(this);
    if (isOn_) group->TurnedOn(this);
  }
}

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
  // isOn_ is already set here. The others are turned off through SetIsOn, so their listeners fire
  // even when this change is silent.
  if (on && group) group->TurnedOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::OnPointerClick(PointerEvent&) {
  if (!IsInteractable()) return;
  // Only clicks are refused; SetIsOn(false) from code still works.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

Toggle* ToggleGroup::FirstOn() const {
  for (Toggle* t : toggles_)
    if (t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  bool allow = allowSwitchOff;
  allowSwitchOff = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
  allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::TurnedOn(Toggle* on) {
  // Loops over a copy, because listeners may enable or disable toggles and so change toggles_.
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != on && t->IsOn()) t->SetIsOn(false);
}

void ToggleGroup::OnDestroy() {
  for (Toggle* t : toggles_) t->group = nullptr;
  toggles_.clear();
}
