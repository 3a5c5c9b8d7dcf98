/*
 * Tells whether a canvas starts its own layer, and keeps its node's canvas_ pointer in step with
 * its lifetime.
 */
#include "engine/scene/Canvas.h"

#include "engine/scene/Node.h"

Canvas::~Canvas() {
  // Cleared only while it still names this canvas, as another may have taken its place.
  if (GetNode() && GetNode()->canvas_ == this) GetNode()->canvas_ = nullptr;
}

void Canvas::OnAttached() { GetNode()->canvas_ = this; }

bool Canvas::IsRoot() const {
  Node* n = GetNode();
  return n && (!n->Parent() || !n->Parent()->IsInterface());
}

bool Canvas::IsLayer() const { return IsRoot() || overrideSorting; }
