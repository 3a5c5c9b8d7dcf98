#pragma once

#include "engine/input/PointerInfo.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Vector.h"

class Node;

// One pointer's state as handed to handlers. Screen positions are target pixels, origin at
// the lower-left corner, y up (see Camera).
struct PointerEvent {
  int pointerId = 0;          // 0: mouse / first finger
  Vector2 position;           // now
  Vector2 delta;              // since the previous event of this pointer
  Vector2 pressPosition;      // where it went down
  Vector3 worldPosition;      // `position` under the camera, z = 0
  int touchCount = 0;         // pointers down now (this one included while pressed)
  bool dragging = false;      // a drag has begun (moved past the drag threshold)
  float scrollDelta = 0;      // wheel steps, for scroll handlers (up positive)
  double pressTime = 0;       // game time of the press
  int64_t timeMs = 0;         // the input's time stamp (ms on the app's clock)
  NodeRef pressNode;          // the node that took the press
  NodeRef hitNode;            // the topmost target under the pointer now (may be empty)
  bool hitInterface = false;  // hitNode is an interface element
  bool used = false;          // a handler may mark the event as consumed

  // What the input relays pass on to their signals.
  PointerInfo Info() const { return {position, worldPosition, pointerId, touchCount, timeMs}; }
};

// Handler interfaces: a component implementing one receives that event when its node is the
// first one, from the hit target up through its parents, that has such a handler. Only
// active and enabled components receive events.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Sent to the node that took the press, wherever the pointer is released.
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Press and release on the same handler, without a drag in between.
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // Every pointer move once the drag has begun.
  virtual void OnDrag(PointerEvent& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};

// The movement test of the drag relays: a pointer counts as moved when the squared distance
// from the remembered position reaches this (so a repeated position never fires a drag).
constexpr float kPointerMovedSqr = 1e-10f;
inline bool PointerMoved(Vector3 from, Vector3 to) {
  return (to - from).SqrMagnitude() >= kPointerMovedSqr;
}
