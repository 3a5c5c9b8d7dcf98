/*
 * Makes an acceleration reading out of arrow keys, the space bar and a mouse drag. The event
 * methods store state, and Read works the vector out from it on demand. Update has to run each
 * frame, as it advances the clock that times the strokes and runs the shake down. The static
 * functions at the end read whichever source the running app holds.
 */
#include "engine/input/Acceleration.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"

namespace {
constexpr float kShakeSeconds = 0.33f;
constexpr float kShakeSwing = 3.0f;
}  // namespace

Vector3 KeyboardAcceleration::Read() const {
  // Opposite keys held together cancel out, so left plus right reads as no key.
  float x = (right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f);
  float y = (up_ ? 1.f : 0.f) - (down_ ? 1.f : 0.f);
  Vector3 v{0, 0, -1};
  if (x != 0 || y != 0) {
    float len = std::sqrt(x * x + y * y);
    v = {x / len, y / len, 0};
  } else if (tilting_) {
    float tx = (mouse_.x - press_.x) / kTiltPixels;
    float ty = (mouse_.y - press_.y) / kTiltPixels;
    const float len = std::sqrt(tx * tx + ty * ty);
    if (len > 1) {
      tx /= len;
      ty /= len;
    }
    // z takes what is left of a length of one: a drag of 120 pixels to the right gives x 0.6 and z
    // -0.8. The max keeps a rounding error at full tilt from putting a negative number under the
    // root.
    v = {tx, ty, -std::sqrt(std::max(0.f, 1 - tx * tx - ty * ty))};
  }
  if (shakeLeft_ > 0) v.x += (shakeFrame_ % 2 == 0) ? kShakeSwing : -kShakeSwing;
  return v;
}

void KeyboardAcceleration::Update(float dt) {
  now_ += dt;
  if (shakeLeft_ > 0) {
    shakeLeft_ -= dt;
    ++shakeFrame_;
  }
}

void KeyboardAcceleration::OnKey(int key, bool down) {
  switch (key) {
    case SDLK_LEFT:
      left_ = down;
      break;
    case SDLK_RIGHT:
      right_ = down;
      break;
    case SDLK_UP:
      up_ = down;
      break;
    case SDLK_DOWN:
      down_ = down;
      break;
    case SDLK_SPACE:
      if (down) Shake();
      break;
    default:
      break;
  }
}

void KeyboardAcceleration::Shake() {
  shakeLeft_ = kShakeSeconds;
  shakeFrame_ = 0;
}

void KeyboardAcceleration::OnTiltButton(bool down, Vector2 position) {
  tilting_ = down;
  press_ = mouse_ = position;
  strokeSign_ = 0;
  strokeLength_ = 0;
  quickStroke_ = false;
}

void KeyboardAcceleration::OnMouseMove(Vector2 position) {
  const float dx = position.x - mouse_.x;
  mouse_ = position;
  if (!tilting_ || dx == 0) return;
  const int sign = dx > 0 ? 1 : -1;
  // strokeSign_ is 0 after a press, so the first stroke has no finished one before it and cannot
  // shake.
  if (sign != strokeSign_) {
    // A turn: the stroke that ended counts when it was long and quick enough.
    quickStroke_ =
        strokeSign_ != 0 && strokeLength_ >= kShakePixels && now_ - strokeStart_ <= kStrokeSeconds;
    strokeSign_ = sign;
    strokeLength_ = 0;
    strokeStart_ = now_;
  }
  strokeLength_ += std::fabs(dx);
  if (quickStroke_ && strokeLength_ >= kShakePixels && now_ - strokeStart_ <= kStrokeSeconds) {
    Shake();
    quickStroke_ = false;
  }
}

bool Accelerometer::FromDeviceSensor() {
  App* app = App::Current();
  return app && dynamic_cast<SensorAcceleration*>(&app->Acceleration()) != nullptr;
}

Vector3 Accelerometer::Current() {
  App* app = App::Current();
  return app ? app->Acceleration().Read() : Vector3{};
}
