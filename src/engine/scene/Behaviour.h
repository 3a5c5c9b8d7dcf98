#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/CloneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/schedule/TimerDelay.h"

// A started delayed call; keep it to stop the call early.
struct TaskHandle {
  int64_t id = 0;
  bool Valid() const { return id != 0; }
};

// Base of game behaviours (views, dialogs, cells, levels): a component with a task runner.
// A view's parts are its registered reference fields, bound by child name when its template
// is built (ComponentRegistry).
class Behaviour : public Component {
 public:
  // Starts a delayed call on this behaviour (see TimerDelay); allowed from Awake on. Refused
  // (invalid handle, logged) while the behaviour is disabled, inactive or being destroyed.
  TaskHandle StartCoroutine(DelayedTask task);
  // Stops a call that has not run yet; the handle is cleared.
  void StopCoroutine(TaskHandle& handle);
  void StopAllCoroutines();
  bool IsRunning(const TaskHandle& handle) const;

  // Calls `tick` every `periodSeconds` of game time until stopped or this behaviour is
  // destroyed (the 1 s, 2 s and 60 s ticks of a view, a nest's production tick). It counts
  // only while the behaviour is active and enabled, fires at most once a frame and then
  // counts again from 0, so a long frame never brings catch-up ticks. Allowed from Awake on;
  // refused (invalid handle) while being destroyed.
  TaskHandle StartTimer(double periodSeconds, std::function<void()> tick);
  void StopTimer(TaskHandle& handle) { StopCoroutine(handle); }
  // A new period for a running timer (a production tick drawing its next interval); what
  // has been counted so far is kept.
  void SetTimerPeriod(const TaskHandle& handle, double periodSeconds);
  // Seconds counted towards the next tick.
  double TimerElapsed(const TaskHandle& handle) const;
};
