#include "ui/relays/DragArea.h"

void DragArea::OnPointerDown(PointerEvent& e) {
  // Fired before the position is stored, so handlers still see the previous `lastMousePosition`.
  downEvent.Invoke(e.Info());
  lastMousePosition = Vector3(e.position);
}

void DragArea::OnDrag(PointerEvent& e) {
  Vector3 now(e.position);
  if (PointerMoved(lastMousePosition, now)) dragEvent.Invoke(e.Info());
  // Stored even when no event fired, so movement is judged step by step.
  lastMousePosition = now;
}

void DragArea::OnPointerUp(PointerEvent& e) { upEvent.Invoke(e.Info()); }
