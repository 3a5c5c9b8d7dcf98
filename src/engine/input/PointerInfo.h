#pragma once

#include <cstdint>

#include "engine/scene/Vector.h"

// What a press, drag or release hands on to the signals of the input relays: where the
// pointer is, which one it is, how many are down and when it happened.
struct PointerInfo {
  Vector2 position;       // screen pixels, origin at the lower-left corner, y up
  Vector3 worldPosition;  // `position` under the camera, z = 0
  int pointerId = 0;      // 0: mouse / first finger
  int touchCount = 0;     // pointers down at that moment
  int64_t timeMs = 0;     // milliseconds on the app's clock when the input came in

  bool operator==(const PointerInfo&) const = default;
};
