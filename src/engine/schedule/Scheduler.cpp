/*
 * Keeps delayed calls and repeating timers in one list, adds each frame's dt to those that are
 * counting and runs the callbacks that fall due. A finished entry is only marked done and is
 * erased when no Update is running, so callbacks can add or cancel entries during the walk. The
 * owner's scheduledTasks_ counts its unfinished entries: Add and AddTimer raise it, Finish lowers
 * it. Entries hold a plain owner pointer, so an owner's entries must be cancelled before it is
 * freed.
 */
#include "engine/schedule/Scheduler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneTree.h"

namespace {
// Frame dts add up in floating point; a delay this close to done counts as done.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

int64_t Scheduler::Add(Component* owner, double delaySeconds, std::function<void()> action) {
  if (!owner || !CanRun(owner)) return 0;
  // Made in frame 10, the entry first counts in frame 11. With a delay of 0.5 and a dt of 0.25 it
  // runs in frame 12.
  Entry e{++nextId_, owner, delaySeconds, 0, tree_.FrameCount() + 1, std::move(action), false};
  entries_.push_back(std::move(e));
  ++owner->scheduledTasks_;
  owner->scheduler_ = this;
  return nextId_;
}

// Unlike Add, this accepts a disabled or inactive owner, since a timer just stands still until the
// owner is active, but it refuses an empty callback.
int64_t Scheduler::AddTimer(Component* owner, double periodSeconds, std::function<void()> tick) {
  const Node* n = owner ? owner->GetNode() : nullptr;
  if (!n || !n->Tree() || n->IsDestroying() || owner->IsDestroying() || !owner->HasAwoken() ||
      !tick)
    return 0;
  Entry e{++nextId_, owner, periodSeconds, 0, tree_.FrameCount() + 1, std::move(tick), false, true};
  entries_.push_back(std::move(e));
  ++owner->scheduledTasks_;
  owner->scheduler_ = this;
  return nextId_;
}

Scheduler::Entry* Scheduler::FindLive(int64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.done) return &e;
  return nullptr;
}

// A period shorter than the time already counted makes the timer fire the next time it counts: at
// 0.8 elapsed, going from 1 to 0.5 does that.
void Scheduler::SetPeriod(int64_t id, double periodSeconds) {
  if (Entry* e = FindLive(id); e && e->repeat) e->delay = periodSeconds;
}

double Scheduler::Elapsed(int64_t id) const {
  for (auto& e : entries_)
    if (e.id == id && !e.done) return e.elapsed;
  return 0;
}

bool Scheduler::CanRun(const Component* owner) {
  const Node* n = owner->GetNode();
  // Enabled, or about to be (inside Awake, before OnEnable), on a live node.
  return n && n->Tree() && n->ActiveInHierarchy() && !n->IsDestroying() && owner->Enabled() &&
         !owner->IsDestroying() && owner->HasAwoken();
}

// The done check keeps the owner's count from dropping twice for one entry. Clearing the action
// also releases whatever it captured.
void Scheduler::Finish(Entry& e) {
  if (e.done) return;
  e.done = true;
  if (e.owner) --e.owner->scheduledTasks_;
  e.owner = nullptr;
  e.action = nullptr;
}

bool Scheduler::Cancel(int64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.done) {
      Finish(e);
      return true;
    }
  return false;
}

void Scheduler::CancelOwner(Component* owner, bool timers) {
  for (auto& e : entries_)
    if (e.owner == owner && !e.done && (timers || !e.repeat)) Finish(e);
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

bool Scheduler::IsPending(int64_t id) const {
  for (auto& e : entries_)
    if (e.id == id) return !e.done;
  return false;
}

int Scheduler::PendingCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void Scheduler::RunGuarded(Component* owner, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& ex) {
    spdlog::error("delayed call of '{}' threw: {}", owner->GetNode()->Path(), ex.what());
  }
}

// Takes the smallest remaining time, never below 0: a call at 1.5 of 2 s and a timer at 0.8 of 1 s
// give 0.2.
double Scheduler::NextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_) {
    if (e.done || e.owner->GetNode()->IsPaused()) continue;
    if (e.repeat && (!e.owner->IsActiveAndEnabled() || e.owner->GetNode()->IsDestroying()))
      continue;
    due = std::min(due, std::max(0.0, e.delay - e.elapsed));
  }
  return due;
}

void Scheduler::Update(float dt) {
  ++updating_;
  // Entries added by callbacks lie beyond n and are left for a later Update.
  size_t n = entries_.size();
  int64_t frame = tree_.FrameCount();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.done || e.startFrame > frame) continue;
    Component* owner = e.owner;
    if (owner->GetNode()->IsPaused()) continue;  // stands where it is until the pause ends
    if (e.repeat) {
      if (!owner->IsActiveAndEnabled() || owner->GetNode()->IsDestroying()) continue;
      e.elapsed += dt;
      if (e.elapsed + kTimeEpsilon < e.delay) continue;
      e.elapsed = 0;                          // no catch-up after a long frame
      std::function<void()> tick = e.action;  // `e` may move; the tick may stop its timer
      RunGuarded(owner, tick);
      continue;
    }
    e.elapsed += dt;
    // With the epsilon, 0.9999995 s counted towards a 1 s delay is already due.
    if (e.elapsed + kTimeEpsilon < e.delay) continue;
    // The action is moved out first because Finish clears it. The entry is done before the action
    // runs, so IsPending is already false inside it.
    std::function<void()> action = std::move(e.action);
    Finish(e);  // `e` may move when the action schedules more
    // A call that falls due while its owner cannot run is dropped, not postponed.
    if (!owner->IsActiveAndEnabled() || owner->GetNode()->IsDestroying() || !action) continue;
    RunGuarded(owner, action);
  }
  --updating_;
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.done; });
}
