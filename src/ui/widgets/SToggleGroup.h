#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

class Toggle;
class ToggleGroup;

// An exclusive group of tabs that reports changes with the tab's index.
class SToggleGroup : public Behaviour {
 public:
  Signal<bool, int> changeEvent;  // is on, toggle index
  ToggleGroup* toggleGroup = nullptr;
  std::vector<Toggle*> toggleAry;  // in child order

  // Turns tab i on, then reports (true, i) itself, so an owner may hear it twice.
  void setToggleIndex(int i);

 protected:
  void Awake() override;
  void Start() override;
};
