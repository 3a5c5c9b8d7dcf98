/*
 * Fits the node's size to its text, leaving a dimension alone when its flag is off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

void ContentSizeFitter::Refresh() {
  Node* n = GetNode();
  if (!n) return;
  Text* text = n->GetComponent<Text>();
  if (!text) return;
  Vector2 size = n->Size();
  Vector2 want = text->MeasureAt(fitWidth ? 0 : (text->wrap ? size.x : 0));
  // Rounded up so the text still fits: 40.2 becomes 41.
  Vector2 next{fitWidth ? std::ceil(want.x) : size.x, fitHeight ? std::ceil(want.y) : size.y};
  if (next.x != size.x || next.y != size.y) n->SetSize(next);
}
