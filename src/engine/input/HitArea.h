#pragma once

#include "engine/scene/Behaviour.h"

// Makes a world object take pointer hits: a box (size, world units in the node's local
// space, around offset) or, with radius > 0, a circle. Pointer handlers on the node (or its
// parents) then receive presses, drags and clicks. World hits are tested after the
// interface; among world areas the highest sortingOrder, then the last in tree order, wins.
class HitArea : public Behaviour {
 public:
  HitArea() { SetRoles(kRaycast); }

  Vector2 size{1, 1};
  Vector2 offset{0, 0};
  float radius = 0;
  int sortingOrder = 0;

  bool Contains(Vector2 world) const;
};
