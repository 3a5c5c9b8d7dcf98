/*
 * Collects the toggles among the direct children and forwards their changes with their index.
 * Awake fills the list that Start subscribes to.
 */
#include "ui/widgets/SToggleGroup.h"

#include "engine/ui/Toggle.h"

void SToggleGroup::Awake() {
  toggleGroup = GetNode()->GetComponent<ToggleGroup>();
  toggleAry.clear();
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    if (Toggle* t = GetNode()->Child(i)->GetComponent<Toggle>()) {
      // A toggle that already has a group keeps it.
      if (toggleGroup && !t->group) t->SetGroup(toggleGroup);
      toggleAry.push_back(t);
    }
  }
}

void SToggleGroup::Start() {
  for (int i = 0; i < static_cast<int>(toggleAry.size()); ++i) {
    // The index is captured by value, so it counts toggles, not children: a child without a Toggle
    // takes no number.
    toggleAry[i]->onValueChanged.AddListener(this,
                                             [this, i](bool on) { changeEvent.Invoke(on, i); });
  }
}

void SToggleGroup::setToggleIndex(int i) {
  if (i < 0 || i >= static_cast<int>(toggleAry.size())) return;
  toggleAry[i]->SetIsOn(true);
  changeEvent.Invoke(true, i);
}
