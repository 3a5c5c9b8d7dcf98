/*
 * Stores opacity in the colour's alpha byte and hit-tests in node space.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

void Graphic::SetAlpha(float alpha) {
  // Rounds to the nearest step: 0.5 becomes 128.
  color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
}

bool Graphic::HitTest(Vector2 world) const {
  Node* n = GetNode();
  if (!n) return false;
  return n->LocalRect().Contains(n->WorldToLocal(world));
}
