#include "ui/relays/DragArea.h"

void DragArea::OnPointerDown(PointerEvent& e) {
  downEvent.Invoke();
  lastMousePosition = Vector3(e.position);
}

void DragArea::OnDrag(PointerEvent& e) {
  Vector3 now(e.position);
  if (PointerMoved(lastMousePosition, now)) dragEvent.Invoke();
  lastMousePosition = now;
}

void DragArea::OnPointerUp(PointerEvent&) { upEvent.Invoke(); }
