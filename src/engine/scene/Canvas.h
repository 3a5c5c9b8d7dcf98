#pragma once

#include "engine/scene/Component.h"

// Makes its (interface) node the root of a screen layer. A root canvas covers the screen:
// it is Camera::CanvasSize() interface units large, centred on the camera, whatever its own
// position; its children lay out inside it. Canvases draw after the world, in sortingOrder
// (then tree order); the last drawn is the first hit. A canvas nested inside another one is
// an ordinary rectangle unless overrideSorting gives it its own layer.
class Canvas : public Component {
 public:
  ~Canvas() override;

  int sortingOrder = 0;
  bool overrideSorting = false;

  // True when this canvas starts its own layer (a root canvas, or nested with override).
  bool IsLayer() const;
  bool IsRoot() const;

 protected:
  void OnAttached() override;
};
