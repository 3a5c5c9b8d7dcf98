/*
 * Relays pointer steps as signals, refreshing the public pointer fields before each one.
 */
#include "ui/relays/DragCompArea.h"

void DragCompArea::OnPointerDown(PointerEvent& e) {
  pointerPosition = Vector3(e.position);
  touchCount = e.touchCount;
  mouseDownEvent.Invoke(GetNode(), e.Info());
  lastMousePosition = pointerPosition;
}

void DragCompArea::OnDrag(PointerEvent& e) {
  pointerPosition = Vector3(e.position);
  touchCount = e.touchCount;
  // During this event `lastMousePosition` still holds the previous step, so a handler can take the
  // difference to `pointerPosition`.
  if (PointerMoved(lastMousePosition, pointerPosition)) mouseMoveEvent.Invoke(GetNode(), e.Info());
  lastMousePosition = pointerPosition;
}

void DragCompArea::OnPointerUp(PointerEvent& e) {
  pointerPosition = Vector3(e.position);
  touchCount = e.touchCount;
  mouseUpEvent.Invoke(GetNode(), e.Info());
}
