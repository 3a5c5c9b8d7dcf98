#pragma once

#include "engine/scene/Behaviour.h"

// The bouncing attention hint on side buttons: shown and pulsing between 1.1 and 0.9 while
// playing, hidden when stopped.
class Pingpong : public Behaviour {
 public:
  bool isPlaying = false;

  void play();
  void stop();
};
