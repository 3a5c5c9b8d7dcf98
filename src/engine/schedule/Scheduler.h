#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class SceneTree;
class Component;

// Delayed calls and repeating timers owned by a component, counted in game time. Either made
// during a frame starts counting on the next frame, so even a 0 s delay runs on a later
// frame.
// A delayed call runs once; it never runs once its owner is disabled, deactivated or
// destroyed: those cancel it.
// A timer calls back every period for as long as its owner lives. It counts only while the
// owner is active and enabled (otherwise it stands still and goes on where it stood), fires
// at most once a frame and then counts again from 0: a frame three periods long fires it
// once, with no catch-up. Destroying the owner stops it.
// Neither counts while the owner's node is paused (see ProcessMode).
class Scheduler {
 public:
  explicit Scheduler(SceneTree& tree) : tree_(tree) {}

  // Returns an id (> 0) for Cancel; 0 when the owner cannot run tasks now (not awake, or
  // disabled, inactive or dying).
  int64_t Add(Component* owner, double delaySeconds, std::function<void()> action);
  // Returns an id (> 0) for Cancel; 0 when the owner is not awake or is dying.
  int64_t AddTimer(Component* owner, double periodSeconds, std::function<void()> tick);
  // A new period for a running timer (counting goes on from where it stands).
  void SetPeriod(int64_t id, double periodSeconds);
  // Seconds a timer has counted towards its next tick; 0 for unknown ids.
  double Elapsed(int64_t id) const;
  bool Cancel(int64_t id);
  // Cancels the owner's delayed calls; with timers, its timers too.
  void CancelOwner(Component* owner, bool timers = true);
  bool IsPending(int64_t id) const;
  int PendingCount() const;
  static bool CanRun(const Component* owner);
  SceneTree& Tree() const { return tree_; }

  // Counts the frame's dt and runs the calls that are due, in the order they were made.
  void Update(float dt);
  // Game seconds until the first delayed call or timer that is counting falls due (what
  // stands still under a pause or an inactive owner is not counting); infinity for none.
  double NextDue() const;

 private:
  struct Entry {
    int64_t id;
    Component* owner;
    double delay;
    double elapsed;
    int64_t startFrame;
    std::function<void()> action;
    bool done;
    bool repeat = false;
  };
  void Finish(Entry& e);
  Entry* FindLive(int64_t id);
  void RunGuarded(Component* owner, const std::function<void()>& action);

  SceneTree& tree_;
  std::vector<Entry> entries_;
  int64_t nextId_ = 0;
  int updating_ = 0;
};
