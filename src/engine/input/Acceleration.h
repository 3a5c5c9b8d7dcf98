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

// Desktop stand-in, keyboard and mouse: the arrow keys tilt the phone fully to that side
// (gravity moves onto that axis); space shakes it for a third of a second (the reading
// swings by ±3 g each frame). Dragging with the right mouse button tilts it towards the
// drag, fully at kTiltPixels from the press; a quick back-and-forth of that drag (two
// opposite strokes of kShakePixels, each within kStrokeSeconds) shakes it as space does.
// With nothing held it lies flat. The arrow keys win over the mouse.
class KeyboardAcceleration : public AccelerationSource {
 public:
  static constexpr float kTiltPixels = 200;
  static constexpr float kShakePixels = 60;
  static constexpr float kStrokeSeconds = 0.4f;

  Vector3 Read() const override;
  void Update(float dt) override;
  // SDL keycodes of key presses and releases.
  void OnKey(int key, bool down);
  // The right mouse button pressed or released, and the mouse's moves (screen pixels).
  void OnTiltButton(bool down, Vector2 position);
  void OnMouseMove(Vector2 position);

 private:
  void Shake();
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  float shakeLeft_ = 0;
  int shakeFrame_ = 0;
  bool tilting_ = false;
  Vector2 press_, mouse_;
  double now_ = 0;
  int strokeSign_ = 0;      // direction of the current horizontal stroke
  float strokeLength_ = 0;  // pixels it has gone
  double strokeStart_ = 0;
  bool quickStroke_ = false;  // the stroke before it was quick and long enough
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
  [[maybe_unused]] void* sensor_ = nullptr;  // SDL_Sensor* (the browser's readings have none)
  Vector3 value_{0, 0, -1};
};

// The one reading the game asks for ("the engine's current acceleration"): the running
// app's source (App::Acceleration); (0, 0, 0) when no app runs.
class Accelerometer {
 public:
  static Vector3 Current();
  // Whether the current app reads a real device sensor (else the desktop keys and mouse
  // stand in, or a script).
  static bool FromDeviceSensor();
};
