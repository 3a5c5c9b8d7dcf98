#pragma once

#include <functional>

class Node;
class Component;

// Looping tween helpers for attention effects. Each does nothing when its view is not active
// in the hierarchy at the moment it is asked.
class EffectTool {
 public:
  // Anchored x to current + val over `time` and back, endlessly, linear.
  static void ppMoveAnchorPosX(Node* view, float val, float time);
  // Anchored y up by `val` over `time`, back down over `time`, endlessly.
  static void ppMoveAnchorPosY(Node* view, float val, float time);
  // Local y to current + val over `time` and back, endlessly, linear.
  static void ppMoveY(Node* view, float val, float time);
  // Uniform scale to 1 + val over `time`, then to 1 − val over `time`; repeated when `loop`
  // (no callback), otherwise `callback` runs once at the end. A callback that reaches into a
  // component names it as `owner`: the effect then dies with it.
  static void ppScale(Node* view, float val, float time, bool loop,
                      std::function<void()> callback = nullptr, Component* owner = nullptr);
  // Alpha of `image` (a fadable component) to 0 over `time`, back to 1 over `time`, endlessly.
  static void ppFade(Component* image, float time);
};
