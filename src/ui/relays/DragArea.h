#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// Press, drag and release on a world object, relayed as three events wired in the view
// template (handlers without parameters fit them too). Each hands over the pointer: its
// screen and world position, id, touch count and time stamp. A drag step fires only when the
// pointer really moved since the last one.
class DragArea : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  Signal<const PointerInfo&> downEvent;
  Signal<const PointerInfo&> dragEvent;
  Signal<const PointerInfo&> upEvent;
  Vector3 lastMousePosition;  // screen position of the last press or drag step

  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
};
