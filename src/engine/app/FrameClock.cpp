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

bool SteadyFrameClock::WaitForInput(double seconds) {
  if (seconds <= 0) return false;
  // Input comes through a window; without one SDL could only poll for it, a wake-up a
  // millisecond.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SleepFor(seconds);
    return false;
  }
  // Rounded up: waking a little late is a frame on time, waking early a wasted wake-up.
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000))) == 1;
}
