/*
 * Tests a world point in the node's local space, edges included; a positive radius makes size
 * irrelevant.
 */
#include "engine/input/HitArea.h"

#include <cmath>

#include "engine/scene/Node.h"

bool HitArea::Contains(Vector2 world) const {
  Node* n = GetNode();
  if (!n) return false;
  Vector2 p = n->WorldToLocal(world) - offset;
  if (radius > 0) return p.SqrMagnitude() <= radius * radius;
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}
