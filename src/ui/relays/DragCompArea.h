#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// Press, drag and release on an interface element. Each event hands over the element's own
// node, so a template can wire it to a handler that takes the dragged object's transform,
// and then the pointer (position, id, touch count, time stamp). While an event is being
// fired, `pointerPosition` and `touchCount` hold the same.
class DragCompArea : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
 public:
  Signal<Node*, const PointerInfo&> mouseDownEvent;
  Signal<Node*, const PointerInfo&> mouseMoveEvent;
  Signal<Node*, const PointerInfo&> mouseUpEvent;
  Vector3 lastMousePosition;  // screen position of the last press or drag step
  Vector3 pointerPosition;    // screen position of the event being fired
  int touchCount = 0;         // pointers down during that event

  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
};
