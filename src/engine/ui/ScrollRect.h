#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Signal.h"

// A scroll area: dragging (or the wheel) moves `content` inside the viewport (the own node
// unless `viewport` is set), kept within bounds so that the content always covers the
// viewport from its top / left edge; a flick keeps gliding and slows down. Put a RectMask
// on the viewport to clip. Normalised position: x 0 = left edge shown, 1 = right edge;
// y 1 = top shown, 0 = bottom shown.
//
// The whole viewport takes presses (the event system's hit test), so a drag or the wheel
// anywhere on the list scrolls it; a Button in a row gives its press up to the list once the
// pointer moves past the drag threshold, and that press does not click.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() { SetRoles(kRaycast); }
  Node* content = nullptr;
  Node* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40;     // interface units per wheel step
  Signal<Vector2> onValueChanged;

  Node* Viewport() const;
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void ScrollToTop() { SetNormalizedPosition({NormalizedPosition().x, 1}); }
  void ScrollToBottom() { SetNormalizedPosition({NormalizedPosition().x, 0}); }
  void StopMovement() { velocity_ = {}; }
  Vector2 Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }
  // How far the content is scrolled from its start (top / left), in interface units.
  Vector2 ScrollOffset() const;
  // The range it can scroll (0 when the content fits).
  Vector2 ScrollRange() const;
  // Moves the content so that it is scrolled by `offset` (clamped to the range).
  void SetScrollOffset(Vector2 offset);

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;

 protected:
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  // Not dragged, not gliding, and its content where the last update left it.
  bool UpdateIdle() const override;
  // The content moved (drag, glide, code); the recycled list places its cells here.
  virtual void OnContentMoved() {}

 private:
  struct Bounds {
    RectF view;     // viewport rectangle, viewport space
    RectF content;  // content rectangle, viewport space
  };
  Bounds GetBounds() const;
  Vector2 PointerInViewport(const PointerEvent& e) const;
  void MoveContent(Vector2 delta);
  void Clamp();

  bool dragging_ = false;
  Vector2 lastPointer_;
  Vector2 velocity_;
  Vector2 lastOffset_{-1e9f, -1e9f};
  // The content's place and size, and the viewport's size, as the last update left them.
  Vector2 seenPosition_, seenSize_, seenView_;
};
