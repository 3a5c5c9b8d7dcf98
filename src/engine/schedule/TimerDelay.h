#pragma once

#include <functional>

// A delayed call not yet started: start it on a behaviour (Behaviour::StartCoroutine), which
// owns it from then on.
struct DelayedTask {
  std::function<void()> action;
  double delaySeconds = 0;
};

class TimerDelay {
 public:
  // Waits `delaySeconds` of game time after it is started, then calls `action` once. Never
  // calls it when the behaviour that runs it is deactivated or destroyed first.
  static DelayedTask DelayToInvoke(std::function<void()> action, float delaySeconds) {
    return DelayedTask{std::move(action), delaySeconds};
  }
};
