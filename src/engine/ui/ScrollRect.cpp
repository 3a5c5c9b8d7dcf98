/*
 * Moves a content node inside a viewport by drag, wheel, inertia or code. These paths meet in
 * MoveContent, which shifts the content, clamps it and reports a changed offset. Offsets count
 * from the left and top edges while the rectangles have y pointing up, so the two axes use
 * opposite signs. Update plays the inertia left by a drag and notices outside changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

Node* ScrollRect::Viewport() const { return viewport ? viewport : GetNode(); }

ScrollRect::Bounds ScrollRect::GetBounds() const {
  Bounds b;
  Node* view = Viewport();
  b.view = view->LocalRect();
  if (content) {
    RectF r = content->LocalRect();
    Vector2 p = content->LocalPosition().XY();
    // The content is a child of the viewport (usual); otherwise map through the world.
    if (content->Parent() != view) p = view->WorldToLocal(content->WorldPosition().XY());
    b.content = {r.x + p.x, r.y + p.y, r.width, r.height};
  }
  return b;
}

Vector2 ScrollRect::ScrollRange() const {
  Bounds b = GetBounds();
  return {std::max(0.f, b.content.width - b.view.width),
          std::max(0.f, b.content.height - b.view.height)};
}

Vector2 ScrollRect::ScrollOffset() const {
  Bounds b = GetBounds();
  // With the view's left at 0 and the content's at -20, x is 20; with the view's top at 100 and
  // the content's at 130, y is 30.
  return {b.view.x - b.content.x, b.content.YMax() - b.view.YMax()};
}

void ScrollRect::SetScrollOffset(Vector2 offset) {
  if (!content) return;
  Vector2 range = ScrollRange();
  Vector2 want{std::clamp(offset.x, 0.f, range.x), std::clamp(offset.y, 0.f, range.y)};
  Vector2 now = ScrollOffset();
  // A larger offset pulls the content left and up: going from 10 to 30 gives -20 in x but +20 in
  // y.
  Vector2 delta{horizontal ? now.x - want.x : 0, vertical ? want.y - now.y : 0};
  MoveContent(delta);
}

Vector2 ScrollRect::NormalizedPosition() const {
  Vector2 range = ScrollRange(), off = ScrollOffset();
  // Vertically 1 is the top and 0 the bottom. An axis with no range reports its start, which also
  // avoids dividing by zero.
  return {range.x > 0 ? off.x / range.x : 0, range.y > 0 ? 1 - off.y / range.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  Vector2 range = ScrollRange();
  SetScrollOffset({position.x * range.x, (1 - position.y) * range.y});
  StopMovement();
}

void ScrollRect::MoveContent(Vector2 delta) {
  if (!content) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta.x != 0 || delta.y != 0)
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
  Clamp();
  Vector2 off = ScrollOffset();
  // Compared with the last reported offset, not the one before this move, so a zero delta still
  // reports changes made elsewhere. It is stored before the callbacks, so a nested call that moves
  // nothing stays silent.
  if (off.x != lastOffset_.x || off.y != lastOffset_.y) {
    lastOffset_ = off;
    OnContentMoved();
    onValueChanged.Invoke(NormalizedPosition());
  }
}

void ScrollRect::Clamp() {
  Bounds b = GetBounds();
  Vector2 fix;
  if (horizontal || b.content.width > 0) {
    // Wider content may leave no gap at either side: with a view from 0 to 100, content at 20 to
    // 220 moves by -20, and content at -150 to 50 by +50.
    if (b.content.width <= b.view.width) {
      fix.x = b.view.x - b.content.x;  // fits: keep its left edge at the viewport's
    } else if (b.content.x > b.view.x) {
      fix.x = b.view.x - b.content.x;
    } else if (b.content.XMax() < b.view.XMax()) {
      fix.x = b.view.XMax() - b.content.XMax();
    }
  }
  if (b.content.height <= b.view.height) {
    fix.y = b.view.YMax() - b.content.YMax();  // fits: keep its top at the viewport's top
  } else if (b.content.YMax() < b.view.YMax()) {
    fix.y = b.view.YMax() - b.content.YMax();
  } else if (b.content.y > b.view.y) {
    fix.y = b.view.y - b.content.y;
  }
  if (!horizontal) fix.x = 0;
  if (!vertical) fix.y = 0;
  if (fix.x != 0 || fix.y != 0) content->SetAnchoredPosition(content->AnchoredPosition() + fix);
}

Vector2 ScrollRect::PointerInViewport(const PointerEvent& e) const {
  return Viewport()->WorldToLocal(e.worldPosition.XY());
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down, so the content follows it exactly.
  Vector2 pressWorld = GetNode()->Tree()
                           ? GetNode()->Tree()->GetCamera().ScreenToWorld(e.pressPosition)
                           : e.worldPosition.XY();
  lastPointer_ = Viewport()->WorldToLocal(pressWorld);
}

void ScrollRect::OnDrag(PointerEvent& e) {
  if (!dragging_) return;
  Vector2 p = PointerInViewport(e);
  Vector2 delta = p - lastPointer_;
  // Advances even when the clamp stops the content, so reversing the drag at an edge moves it at
  // once.
  lastPointer_ = p;
  MoveContent(delta);
  float dt = GetNode()->Tree() ? GetNode()->Tree()->DeltaTime() : 1 / 30.f;
  // Blends the old speed half and half with the new: 10 units in 0.02 s from rest gives 250, and
  // the same again 375.
  if (dt > 0) velocity_ = Vector2::Lerp(velocity_, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(PointerEvent& e) {
  velocity_ = {};
  Vector2 off = ScrollOffset();
  if (vertical)
    off.y -= e.scrollDelta * scrollSensitivity;
  else
    off.x -= e.scrollDelta * scrollSensitivity;
  SetScrollOffset(off);
}

bool ScrollRect::UpdateIdle() const {
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  return !content || (!dragging_ && velocity_.x == 0 && velocity_.y == 0 &&
                      same(content->AnchoredPosition(), seenPosition_) &&
                      same(content->Size(), seenSize_) && same(GetNode()->Size(), seenView_));
}

void ScrollRect::Update(float dt) {
  if (!content) return;
  if (!dragging_ && (velocity_.x != 0 || velocity_.y != 0)) {
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.25, half a second
    // halves the speed in one step or many.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // Decay alone only approaches zero, and UpdateIdle needs an exact zero, so speeds under one
    // unit per second are cut off.
    if (velocity_.SqrMagnitude() < 1) velocity_ = {};
    Vector2 before = ScrollOffset();
    MoveContent(velocity_ * dt);
    Vector2 after = ScrollOffset();
    if (before.x == after.x && before.y == after.y) velocity_ = {};  // hit an edge
  } else {
    MoveContent({});  // picks up moves made by code or a resized content
  }
  // Recorded after the move, so the scroller's own motion doesn't look like an outside change to
  // UpdateIdle.
  seenPosition_ = content->AnchoredPosition();
  seenSize_ = content->Size();
  seenView_ = GetNode()->Size();
}
