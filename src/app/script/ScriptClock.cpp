/*
 * Adds the offset to either the system time or the start time plus game time; freezing replaces
 * the game-time callback with one returning its last reading.
 */
#include "app/script/ScriptClock.h"

double ScriptClock::Now() const {
  if (!start_) return system_.Now() + offset_;
  return *start_ + (gameTime_ ? gameTime_() : 0.0) + offset_;
}

void ScriptClock::FreezeGameTime() {
  const double t = gameTime_ ? gameTime_() : 0.0;
  gameTime_ = [t] { return t; };
}
