/*
 * Supplies the real pacing clock: steady_clock read as seconds, and sleeps rounded to whole
 * milliseconds.
 */
#include "engine/app/FrameClock.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

double SteadyFrameClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyFrameClock::SleepFor(double seconds) {
  // A negative wait would wrap to a huge unsigned delay.
  if (seconds <= 0) return;
  SDL_Delay(static_cast<Uint32>(std::lround(seconds * 1000)));
}
