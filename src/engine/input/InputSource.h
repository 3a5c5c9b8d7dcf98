#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

// Where the app loop gets its input each frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends every event that arrived since the last call.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

// SDL's event queue: mouse (left button = pointer 0), fingers (pointers 1…), wheel, keys,
// typed text, window close, resize and focus. Positions are converted to target pixels with
// y up.
class SdlInputSource : public InputSource {
 public:
  // targetWidth/Height: the render target's size (the design size when the renderer draws
  // in design units, as SDL then already reports mouse positions in those units).
  SdlInputSource(int targetWidth, int targetHeight);
  void Poll(std::vector<InputEvent>& out) override;
  void SetTargetSize(int width, int height);

 private:
  int PointerFor(long long fingerId);
  int width_;
  int height_;
  std::vector<long long> fingers_;
  Vector2 lastMouse_;  // the last mouse position a move or a button gave
  bool mouseSeen_ = false;
};
