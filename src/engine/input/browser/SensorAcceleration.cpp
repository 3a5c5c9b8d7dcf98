// The browser build's accelerometer: the page's DeviceMotion readings (web/page.js), which it
// hands over in SDL's convention. A page that has had no reading (a desktop browser) has no
// sensor, so the desktop keys and mouse tilt instead.
#include <SDL.h>

#include "engine/input/Acceleration.h"

extern "C" {
int petnest_motion_available();
int petnest_motion_read(float* out);
}

std::unique_ptr<SensorAcceleration> SensorAcceleration::Open() {
  if (!petnest_motion_available()) return nullptr;
  return std::unique_ptr<SensorAcceleration>(new SensorAcceleration());
}

SensorAcceleration::~SensorAcceleration() = default;

void SensorAcceleration::Update(float) {
  float data[3] = {0, 0, 0};
  if (!petnest_motion_read(data)) return;
  // m/s² with gravity as a reaction force (flat: +z); the game's convention is the opposite
  // sign, in g.
  value_ = {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
            -data[2] / SDL_STANDARD_GRAVITY};
}
