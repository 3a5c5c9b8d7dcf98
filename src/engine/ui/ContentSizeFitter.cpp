/*
 * Resizes a node to the measured size of its text, then records what it fitted so that UpdateIdle
 * can tell whether anything has changed since.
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
  // When the width is fitted, the node's current width is kept out of the measurement, so an
  // earlier fit can't limit the next.
  Vector2 want = text->MeasureAt(fitWidth ? 0 : (text->wrap ? size.x : 0));
  Vector2 next{fitWidth ? std::ceil(want.x) : size.x, fitHeight ? std::ceil(want.y) : size.y};
  if (next.x != size.x || next.y != size.y) n->SetSize(next);
  fittedText_ = text->GetText();
  fittedFontSize_ = text->fontSize;
  fittedSize_ = n->Size();
}

bool ContentSizeFitter::UpdateIdle() const {
  const Node* n = GetNode();
  const Text* text = n ? n->GetComponent<Text>() : nullptr;
  if (!text) return true;
  const Vector2 size = n->Size();
  return text->fontSize == fittedFontSize_ && size.x == fittedSize_.x && size.y == fittedSize_.y &&
         text->GetText() == fittedText_;
}
