// The device's accelerometer through SDL's sensor API (phones and tablets that have one).
#include <SDL.h>

#include "engine/input/Acceleration.h"

std::unique_ptr<SensorAcceleration> SensorAcceleration::Open() {
  if (!(SDL_WasInit(SDL_INIT_SENSOR) & SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
    return nullptr;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    SDL_Sensor* s = SDL_SensorOpen(i);
    if (!s) continue;
    auto out = std::unique_ptr<SensorAcceleration>(new SensorAcceleration());
    out->sensor_ = s;
    return out;
  }
  return nullptr;
}

SensorAcceleration::~SensorAcceleration() {
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
}

void SensorAcceleration::Update(float) {
  if (!sensor_) return;
  SDL_SensorUpdate();
  float data[3] = {0, 0, 0};
  if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), data, 3) != 0) return;
  // SDL reports m/s² with gravity as a reaction force (flat: +z); the game's convention is
  // the opposite sign, in g.
  value_ = {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
            -data[2] / SDL_STANDARD_GRAVITY};
}
