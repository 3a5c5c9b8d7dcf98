#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

class SceneTree;
class Node;

// Plays every tween of a scene tree once per frame, after the behaviours' updates. A tween
// made during a frame starts moving on the next frame; a tween bound to a paused node, or
// owned by a component on one, stands still until the pause ends. Tweens may be made and killed
// from inside tween callbacks.
class TweenManager {
 public:
  explicit TweenManager(SceneTree& tree) : tree_(tree) {}
  ~TweenManager();

  // A new empty tween bound to `target` (may be null for a free sequence).
  Tween Create(Node* target);
  void Update(float dt);

  // Kills every tween bound to `target`; returns how many.
  int KillTarget(Node* target, bool complete = false);
  // Kills every tween owned through `owner`; returns how many.
  int KillOwned(const OwnerToken& owner);
  int KillAll();
  int ActiveCount() const;
  // No tween would move on the next frame (every one is finished or held by a pause).
  bool Idle() const;
  int CountOf(const Node* target) const;
  // Of those, the ones that loop for ever (a pulse, a bobbing hand): they never settle.
  int EndlessCountOf(const Node* target) const;
  SceneTree& Tree() { return tree_; }

 private:
  friend class TweenCore;
  SceneTree& tree_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int nextId_ = 0;
  int updating_ = 0;
};
