#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class SceneTree;
class Component;

// Delayed calls owned by a component, counted in game time. A call made during a frame
// starts counting on the next frame, so even a 0 s delay runs on a later frame. A call never
// runs once its owner is disabled, deactivated or destroyed: those cancel it.
class Scheduler {
 public:
  explicit Scheduler(SceneTree& tree) : tree_(tree) {}

  // Returns an id (> 0) for Cancel; 0 when the owner cannot run tasks now (not awake, or
  // disabled, inactive or dying).
  int64_t Add(Component* owner, double delaySeconds, std::function<void()> action);
  bool Cancel(int64_t id);
  void CancelOwner(Component* owner);
  bool IsPending(int64_t id) const;
  int PendingCount() const;
  static bool CanRun(const Component* owner);

  // Counts the frame's dt and runs the calls that are due, in the order they were made.
  void Update(float dt);

 private:
  struct Entry {
    int64_t id;
    Component* owner;
    double delay;
    double elapsed;
    int64_t startFrame;
    std::function<void()> action;
    bool done;
  };
  void Finish(Entry& e);

  SceneTree& tree_;
  std::vector<Entry> entries_;
  int64_t nextId_ = 0;
  int updating_ = 0;
};
