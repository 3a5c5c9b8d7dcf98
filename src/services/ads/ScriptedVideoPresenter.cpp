/*
 * Parks the completion callback of one video under a mutex until Decide hands it an outcome.
 */
#include "services/ads/ScriptedVideoPresenter.h"

void ScriptedVideoPresenter::Present(int, std::function<void(VideoOutcome)> finished) {
  {
    std::lock_guard lock(mutex_);
    if (!waiting_) {
      waiting_ = std::move(finished);
      return;
    }
  }
  finished(VideoOutcome::Failed);
}

bool ScriptedVideoPresenter::Waiting() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(waiting_);
}

bool ScriptedVideoPresenter::Decide(VideoOutcome outcome) {
  std::function<void(VideoOutcome)> finished;
  {
    std::lock_guard lock(mutex_);
    finished = std::move(waiting_);
    waiting_ = nullptr;
  }
  if (!finished) return false;
  // Runs unlocked and with the slot already empty, so the callback may itself call Present.
  finished(outcome);
  return true;
}
