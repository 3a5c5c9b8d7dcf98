#pragma once

#include "engine/scene/Behaviour.h"

class ListView;
class Text;
class Button;

// The behaviour of the engine's demo screen (assets/prefab/demo/Demo.json): fills its
// recycled list with a thousand entries, counts button presses and keeps a tween running.
// It shows what the engine does; it knows nothing of the game.
class DemoView : public Behaviour {
 public:
  ListView* list = nullptr;
  Text* counter = nullptr;
  Node* spinner = nullptr;
  int itemCount = 1000;

  void OnPress();
  int Presses() const { return presses_; }

  // Registers DemoView with ComponentRegistry (once).
  static void Register();

 protected:
  void Start() override;

 private:
  int presses_ = 0;
};
