#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/LiveInstance.h"
#include "engine/scene/Node.h"

class TweenManager;
class Scheduler;

// The running scene: one root node that owns everything shown, the camera, game time, and
// the lists the frame walks. A frame (see App) runs, in this order:
//   BeginFrame(dt)  game time advances
//   RunStarts()     Start of every component enabled since the last starts (the App runs
//                   it before input and again after input and frame hooks)
//   RunUpdates()    Update(dt) of every component that wants it (a copy of the list)
//   tweens, delayed tasks, physics (the App's phases)
//   EndFrame()      nodes and components destroyed during the frame are torn down
//                   (children first) and freed
// Step(dt) runs these phases without input or physics (handy in tests).
//
// The most recently created tree still alive is Current(); tweens and delays use it.
class SceneTree {
 public:
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  static SceneTree* Current();

  Node* Root() const { return root_.get(); }
  Camera& GetCamera() { return camera_; }
  const Camera& GetCamera() const { return camera_; }
  TweenManager& Tweens() { return *tweens_; }
  Scheduler& Delays() { return *scheduler_; }

  // Game time: the sum of frame dts; frame count starts at 0 before the first frame.
  double Time() const { return time_; }
  float DeltaTime() const { return deltaTime_; }
  int64_t FrameCount() const { return frame_; }
  bool InFrame() const { return inFrame_; }

  void BeginFrame(float dt);
  void RunStarts();
  void RunUpdates();
  void EndFrame();
  void Step(float dt);

  // Frees everything queued for destruction now (also outside a frame).
  void FlushDestroyed();

  int UpdateListSize() const;
  // Nothing for the next frame's starts, updates or teardown to do (tweens, delayed calls and
  // physics are asked separately).
  bool Idle() const;

 private:
  friend class Component;
  friend class Node;

  void RegisterEnabled(Component* c);
  void UnregisterEnabled(Component* c);
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  void ForgetPendingNode(Node* node);
  void ForgetPendingComponent(Component* component);

  std::unique_ptr<Node> root_;
  Camera camera_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scheduler> scheduler_;
  LiveInstance<SceneTree> live_{this};

  double time_ = 0;
  float deltaTime_ = 0;
  int64_t frame_ = 0;
  bool inFrame_ = false;

  std::vector<Component*> updates_;  // null entries are removed after the walk
  bool walkingUpdates_ = false;
  int updateHoles_ = 0;
  std::vector<Component*> starts_;
  std::vector<Node*> pendingNodes_;
  std::vector<Component*> pendingComponents_;
};
