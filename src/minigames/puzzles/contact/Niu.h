#pragma once

#include "engine/scene/Behaviour.h"

// A pooled falling or rising cow of the catching puzzle: whether it is in use and which way
// it moves (+1 falling, −1 rising).
class Niu : public Behaviour {
 public:
  int shiyong = 0;
  int fang = 1;
};
