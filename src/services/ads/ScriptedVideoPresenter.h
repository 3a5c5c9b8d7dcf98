#pragma once

#include <functional>
#include <mutex>

#include "services/ads/VideoPresenter.h"

// A video that waits for a script to decide how it ends (`video finish|cancel|fail`), so the
// paths after a watched, a closed and a failed video can all be played without a screen.
// One video at a time, like the on-screen one: a second Present while one waits fails at once.
class ScriptedVideoPresenter final : public VideoPresenter {
 public:
  void Present(int seconds, std::function<void(VideoOutcome)> finished) override;

  // A video is waiting for its outcome.
  bool Waiting() const;
  // Ends the waiting video with `outcome`; false when none waits.
  bool Decide(VideoOutcome outcome);

 private:
  mutable std::mutex mutex_;
  std::function<void(VideoOutcome)> waiting_;
};
