/*
 * Adds to the game clock's time a correction that grows by each backward step.
 */
#include "app/GameFrameClock.h"

#include "core/time/Clock.h"
#include "core/time/TimeTool.h"

double GameFrameClock::Now() {
  double t = TimeTool::GetClock().Now() + offset_;
  // After 100, a raw 40 makes offset_ 60 and returns 100; a raw 41 then gives 101.
  if (started_ && t < last_) {
    offset_ += last_ - t;
    t = last_;
  }
  started_ = true;
  last_ = t;
  return t;
}

void GameFrameClock::SleepFor(double seconds) { steady_.SleepFor(seconds); }

bool GameFrameClock::WaitForInput(double seconds) { return steady_.WaitForInput(seconds); }
