#pragma once

#include <functional>

#include "engine/scene/Vector.h"
#include "engine/tween/Tween.h"

class Node;
class Fadable;
class Component;

// Tweens on node properties, bound to the node (they die with it; Kill(node) stops them).
// Each starts from the property's value when it starts moving (the frame after it is made,
// or after its delay) and eases with OutQuad unless SetEase says otherwise. Durations are in
// game seconds. A null or dying node gives an inactive handle.
class Tweens {
 public:
  // World position (world units).
  static Tween Move(Node* node, Vector3 to, float duration);
  static Tween MoveX(Node* node, float to, float duration);
  static Tween MoveY(Node* node, float to, float duration);
  // Local position.
  static Tween LocalMove(Node* node, Vector3 to, float duration);
  static Tween LocalMoveX(Node* node, float to, float duration);
  static Tween LocalMoveY(Node* node, float to, float duration);
  // Anchored position of an interface node.
  static Tween AnchorPos(Node* node, Vector2 to, float duration);
  static Tween AnchorPosX(Node* node, float to, float duration);
  static Tween AnchorPosY(Node* node, float to, float duration);
  static Tween Size(Node* node, Vector2 to, float duration);
  static Tween Scale(Node* node, Vector3 to, float duration);
  static Tween Scale(Node* node, float uniform, float duration);
  // Local rotation about z, degrees.
  static Tween Rotate(Node* node, float degrees, float duration);
  // Opacity of the node's first fadable component (canvas group, picture, text, sprite).
  static Tween Fade(Node* node, float alpha, float duration);
  // Opacity of one chosen component (must be a Fadable).
  static Tween Fade(Component* fadable, float alpha, float duration);
  // Any float: reads `get` when it starts, then calls `set` each frame.
  static Tween To(Node* target, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration);
  // An empty sequence bound to `target` (may be null); fill it with Append/Join/….
  static Tween Sequence(Node* target = nullptr);

  // Kills every tween bound to the node; returns how many.
  static int Kill(Node* node, bool complete = false);
  static int CountOf(const Node* node);

  // The building block of the above: one track bound to `node` that calls `capture` when it
  // starts and `apply` with the eased progress (0–1) each frame.
  static Tween Make(Node* node, double duration, std::function<void()> capture,
                    std::function<void(float)> apply);
};
