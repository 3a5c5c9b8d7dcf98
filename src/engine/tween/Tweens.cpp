/*
 * Builds tweens for node properties, component opacity and arbitrary floats. The property methods
 * pass a getter and a setter to ValueTween, which wraps them as a capture and an apply step for
 * Make. Make finds the manager, creates the tween and gives it one track. The start value is read
 * by the capture step, not when the tween is made, so a delayed or appended tween starts from
 * wherever the property is by then.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/scene/Fadable.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"
#include "engine/tween/TweenManager.h"

namespace {
// The node's own tree comes first; a null node, or one outside a tree, falls back to the current
// tree. The result is null when there is neither, and callers then return an empty handle or 0.
TweenManager* ManagerFor(const Node* node) {
  if (node && node->Tree()) return &node->Tree()->Tweens();
  SceneTree* t = SceneTree::Current();
  return t ? &t->Tweens() : nullptr;
}

// Start and end of one tweened value. At does not clamp, so a curve that overshoots carries
// through: from 0 to 10 at t = 1.1 gives 11.
template <class V>
struct Span {
  V from{};
  V to{};
  V At(float t) const { return from + (to - from) * t; }
};

template <>
struct Span<float> {
  float from = 0;
  float to = 0;
  float At(float t) const { return from + (to - from) * t; }
};

// A tween of one value with a getter and a setter on the node.
template <class V, class Get, class Set>
Tween ValueTween(Node* node, V to, float duration, Get get, Set set) {
  if (!node) return Tween();
  // Shared by both lambdas below: capture writes `from` when the track starts and apply reads it
  // on later frames.
  auto span = std::make_shared<Span<V>>();
  span->to = to;
  return Tweens::Make(
      node, duration, [node, span, get] { span->from = get(node); },
      [node, span, set](float t) { set(node, span->At(t)); });
}
}  // namespace

Tween Tweens::Make(Node* node, double duration, std::function<void()> capture,
                   std::function<void(float)> apply) {
  TweenManager* m = ManagerFor(node);
  if (!m) return Tween();
  Tween t = m->Create(node);
  // Create returns an inactive handle for a node being destroyed, and that one gets no track.
  if (!t.IsActive()) return t;
  TweenCore::Track track;
  track.duration = duration;
  track.capture = std::move(capture);
  track.apply = std::move(apply);
  t.Core()->tracks_.push_back(std::move(track));
  return t;
}

Tween Tweens::Move(Node* node, Vector3 to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->WorldPosition(); },
      [](Node* n, Vector3 v) { n->SetWorldPosition(v); });
}

Tween Tweens::MoveX(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->WorldPosition().x; },
      [](Node* n, float v) {
        // The position is read again on each step and only x replaced, so a tween on another axis
        // can run at the same time.
        Vector3 p = n->WorldPosition();
        p.x = v;
        n->SetWorldPosition(p);
      });
}

Tween Tweens::MoveY(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->WorldPosition().y; },
      [](Node* n, float v) {
        Vector3 p = n->WorldPosition();
        p.y = v;
        n->SetWorldPosition(p);
      });
}

Tween Tweens::LocalMove(Node* node, Vector3 to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->LocalPosition(); },
      [](Node* n, Vector3 v) { n->SetLocalPosition(v); });
}

Tween Tweens::LocalMoveX(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->LocalPosition().x; },
      [](Node* n, float v) {
        Vector3 p = n->LocalPosition();
        p.x = v;
        n->SetLocalPosition(p);
      });
}

Tween Tweens::LocalMoveY(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->LocalPosition().y; },
      [](Node* n, float v) {
        // Only y is replaced, which leaves x and z to whatever else moves the node.
        Vector3 p = n->LocalPosition();
        p.y = v;
        n->SetLocalPosition(p);
      });
}

Tween Tweens::AnchorPos(Node* node, Vector2 to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->AnchoredPosition(); },
      [](Node* n, Vector2 v) { n->SetAnchoredPosition(v); });
}

Tween Tweens::AnchorPosX(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->AnchoredPosition().x; },
      [](Node* n, float v) {
        // The current y is passed back unchanged, so AnchorPosX and AnchorPosY can run together on
        // one node.
        n->SetAnchoredPosition({v, n->AnchoredPosition().y});
      });
}

Tween Tweens::AnchorPosY(Node* node, float to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->AnchoredPosition().y; },
      [](Node* n, float v) {
        n->SetAnchoredPosition({n->AnchoredPosition().x, v});
      });
}

Tween Tweens::Size(Node* node, Vector2 to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->Size(); },
      [](Node* n, Vector2 v) { n->SetSize(v); });
}

Tween Tweens::Scale(Node* node, Vector3 to, float duration) {
  return ValueTween(
      node, to, duration, [](Node* n) { return n->LocalScale(); },
      [](Node* n, Vector3 v) { n->SetLocalScale(v); });
}

Tween Tweens::Scale(Node* node, float uniform, float duration) {
  // The uniform factor covers x and y only; z is tweened to 1.
  return Scale(node, Vector3{uniform, uniform, 1}, duration);
}

// Degrees are interpolated as plain numbers, without taking the shorter way round: from 350 to 10
// the halfway value is 180.
Tween Tweens::Rotate(Node* node, float degrees, float duration) {
  return ValueTween(
      node, degrees, duration, [](Node* n) { return n->LocalRotation(); },
      [](Node* n, float v) { n->SetLocalRotation(v); });
}

namespace {
// Takes the first match in component order. The node must not be null; Fade checks that before
// calling.
Fadable* FirstFadable(Node* node) {
  for (int i = 0; i < node->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<Fadable*>(node->ComponentAt(i))) return f;
  return nullptr;
}
}  // namespace

Tween Tweens::Fade(Node* node, float alpha, float duration) {
  if (!node) return Tween();
  Fadable* f = FirstFadable(node);
  if (!f) return Tween();
  // A cross-cast from the Fadable side of the object to its Component side, which the other
  // overload needs for the node and the reference.
  return Fade(dynamic_cast<Component*>(f), alpha, duration);
}

Tween Tweens::Fade(Component* component, float alpha, float duration) {
  auto* f = dynamic_cast<Fadable*>(component);
  // The cast of a null component gives null too, so this one test also covers that case before
  // component is dereferenced.
  if (!f || !component->GetNode()) return Tween();
  auto span = std::make_shared<Span<float>>();
  span->to = alpha;
  // The component may be removed before its node goes: check it is still there.
  ComponentRef ref = component->Ref();
  return Make(
      component->GetNode(), duration,
      [f, span, ref] {
        if (ref) span->from = f->GetAlpha();
      },
      [f, span, ref](float t) {
        if (ref) f->SetAlpha(span->At(t));
      });
}

Tween Tweens::To(Node* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
  // Unlike the property tweens, a null target is accepted here: the tween then runs in the current
  // tree, bound to no node. An empty getter makes it start from 0.
  auto span = std::make_shared<Span<float>>();
  span->to = to;
  return Make(
      target, duration, [get = std::move(get), span] { span->from = get ? get() : 0.f; },
      [set = std::move(set), span](float t) {
        if (set) set(span->At(t));
      });
}

Tween Tweens::Sequence(Node* target) {
  TweenManager* m = ManagerFor(target);
  if (!m) return Tween();
  Tween t = m->Create(target);
  // The flag makes a later SetEase change the last appended track instead of all of them.
  if (t.IsActive()) t.Core()->sequence_ = true;
  return t;
}

int Tweens::Kill(Node* node, bool complete) {
  // A node with no bound tweens returns here, without a walk through the manager's list.
  if (!node || node->BoundTweens() == 0) return 0;
  TweenManager* m = ManagerFor(node);
  return m ? m->KillTarget(node, complete) : 0;
}

int Tweens::CountOf(const Node* node) {
  TweenManager* m = ManagerFor(node);
  // ManagerFor accepts null and may still return the current tree's manager, so the node is tested
  // separately.
  return m && node ? m->CountOf(node) : 0;
}
