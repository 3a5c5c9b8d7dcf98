#pragma once

#include <functional>

#include "core/events/BaseEventVo.h"

// The device's acceleration, as the host hands it to the game. The app layer connects it to the
// engine's acceleration source (the sensor, the desktop simulation, or a test script).
class HostAccelerometerSource {
 public:
  using Listener = std::function<void(const Vec3&)>;
  virtual ~HostAccelerometerSource() = default;
  // From now on every reading goes to `listener`, on the main thread.
  virtual void Start(Listener listener) = 0;
  virtual void Stop() = 0;
};
