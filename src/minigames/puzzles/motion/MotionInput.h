#pragma once

#include <memory>

#include "engine/scene/Vector.h"

class Node;

// What a motion level reads of the phone's movement. On the mini-game hosts ("WXMini",
// "Douyin") the host's accelerometer hands its readings to a callback, when the host offers
// one; everywhere else (and on a host without one) the engine's acceleration source is read
// every frame: the device sensor, or on a build without one the desktop keys and mouse, or a
// test's script. So every level can be solved on every build.
class MotionInput {
 public:
  // The shake threshold: the signed sum of the three component changes in one frame.
  static constexpr float kDistance = 2;

  MotionInput();
  ~MotionInput();
  MotionInput(const MotionInput&) = delete;
  MotionInput& operator=(const MotionInput&) = delete;

  // Starts listening (the host's accelerometer where it is the source) and, on a build
  // without a sensor, puts the desktop hint at the bottom of `level`.
  void Start(Node* level);
  // Stops the host's accelerometer (the level is going).
  void Stop();
  // Once a frame: the reading refreshed from the engine (unless the host calls back), the
  // shake test against the previous frame's reading.
  void Update();

  Vector3 Reading() const { return *reading_; }
  bool Shaken() const { return shaken_; }

  static constexpr const char* kHint =
      "电脑上：方向键或按住右键拖动来倾斜，空格或右键快速左右拖动来摇一摇";

 private:
  std::shared_ptr<Vector3> reading_;  // shared with the host's callback
  Vector3 previous_;
  bool fromHost_ = false;
  bool shaken_ = false;
};
