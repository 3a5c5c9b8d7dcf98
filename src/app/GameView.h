#pragma once

#include <vector>

#include "core/events/EventBus.h"
#include "engine/scene/Behaviour.h"

class Text;

// Stand-in for the main game view until the real one arrives: a title, the resource bar
// (gold and diamonds from the player state) and a few nests. It keeps the real view's class
// name and its `initGame` flag, which the start-up's resume handling reads.
class GameView : public Behaviour {
 public:
  // Set once the main view has been initialised (shared by the whole class).
  static bool initGame;

  Text* txt_gold = nullptr;
  Text* txt_zuan = nullptr;
  Node* petCtn = nullptr;

  // Activation when the view is shown: sets initGame and fills the display.
  void initParam();
  void initData();
  // Refreshes the resource texts.
  void updateBase();

 protected:
  void Start() override;

 private:
  std::vector<EventSubscription> listeners_;
};
