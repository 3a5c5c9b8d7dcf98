/*
 * Passes a behaviour's delayed calls and timers on to the delay queue of the scene tree it sits in
 * now. A handle holds just the id that queue gave out, with 0 for nothing started. The handle
 * methods look the tree up afresh, so outside a tree starts are refused and queries answer false
 * or 0.
 */
#include "engine/scene/Behaviour.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneTree.h"
#include "engine/schedule/Scheduler.h"

TaskHandle Behaviour::StartCoroutine(DelayedTask task) {
  SceneTree* tree = Tree();
  if (!tree || !Scheduler::CanRun(this)) {
    spdlog::warn("'{}' on '{}' is not active: a delayed call was not started", TypeName(),
                 GetNode() ? GetNode()->Path() : std::string());
    return {};
  }
  return {tree->Delays().Add(this, task.delaySeconds, std::move(task.action))};
}

void Behaviour::StopCoroutine(TaskHandle& handle) {
  if (handle.Valid() && Tree()) Tree()->Delays().Cancel(handle.id);
  // Cleared even when there is no tree, so a second stop with the same handle does nothing.
  handle = {};
}

void Behaviour::StopAllCoroutines() { CancelTasks(); }

bool Behaviour::IsRunning(const TaskHandle& handle) const {
  return handle.Valid() && Tree() && Tree()->Delays().IsPending(handle.id);
}

TaskHandle Behaviour::StartTimer(double periodSeconds, std::function<void()> tick) {
  SceneTree* tree = Tree();
  // CanRun is not asked here as it is for delayed calls; a refusal by AddTimer comes back as id 0,
  // just like a missing tree.
  int64_t id = tree ? tree->Delays().AddTimer(this, periodSeconds, std::move(tick)) : 0;
  if (id == 0)
    spdlog::warn("'{}' on '{}' cannot run a timer now", TypeName(),
                 GetNode() ? GetNode()->Path() : std::string());
  return {id};
}

void Behaviour::SetTimerPeriod(const TaskHandle& handle, double periodSeconds) {
  if (handle.Valid() && Tree()) Tree()->Delays().SetPeriod(handle.id, periodSeconds);
}

double Behaviour::TimerElapsed(const TaskHandle& handle) const {
  return handle.Valid() && Tree() ? Tree()->Delays().Elapsed(handle.id) : 0;
}
