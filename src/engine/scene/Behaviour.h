#pragma once

#include <cstdint>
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
};
