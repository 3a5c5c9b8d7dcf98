#pragma once

#include <memory>

#include "engine/scene/Vector.h"

// The device's acceleration in units of the earth's gravity, axes of the phone held upright
// in portrait: x to the right, y up, z out of the screen. Lying flat face up reads
// (0, 0, -1); standing upright (0, -1, 0); upside down (0, 1, 0).
class AccelerationSource {
 public:
  virtual ~AccelerationSource() = default;
  virtual Vector3 Read() const = 0;
  // Once per frame (sources that change over time).
  virtual void Update(float /*dt*/) {}
};

// Set by tests and scripts.
class ScriptedAcceleration : public AccelerationSource {
 public:
  Vector3 Read() const override { return value_; }
  void Set(Vector3 v) { value_ = v; }

 private:
  Vector3 value_{0, 0, -1};
};

// Desktop stand-in: the arrow keys tilt the phone fully to that side (gravity moves onto
// that axis); space shakes it for a third of a second (the reading swings by ±3 g each
// frame). With no key held it lies flat.
class KeyboardAcceleration : public AccelerationSource {
 public:
  Vector3 Read() const override;
  void Update(float dt) override;
  // SDL keycodes of key presses and releases.
  void OnKey(int key, bool down);

 private:
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  float shakeLeft_ = 0;
  int shakeFrame_ = 0;
};

// The device sensor through SDL (SDL_SENSOR_ACCEL), when the platform has one.
class SensorAcceleration : public AccelerationSource {
 public:
  // Null when no accelerometer is present.
  static std::unique_ptr<SensorAcceleration> Open();
  ~SensorAcceleration() override;
  Vector3 Read() const override { return value_; }
  void Update(float dt) override;

 private:
  SensorAcceleration() = default;
  void* sensor_ = nullptr;
  Vector3 value_{0, 0, -1};
};

// The one reading the game asks for ("the engine's current acceleration"): the running
// app's source (App::Acceleration); (0, 0, 0) when no app runs.
class Accelerometer {
 public:
  static Vector3 Current();
};
