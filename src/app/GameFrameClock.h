#pragma once

#include "engine/app/FrameClock.h"

// The app loop's pacing clock, fed by the game's one clock (TimeTool). It never runs
// backwards: when the wall clock is set back, pacing goes on from where it was instead of
// waiting for the lost time to pass again.
class GameFrameClock final : public FrameClock {
 public:
  double Now() override;
  void SleepFor(double seconds) override;
  bool WaitForInput(double seconds) override;

 private:
  SteadyFrameClock steady_;  // only its sleep
  double offset_ = 0;
  double last_ = 0;
  bool started_ = false;
};
