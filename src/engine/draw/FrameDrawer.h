#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/render/Renderer.h"

class SceneTree;

// Draws a frame only when it would look different from the last one. Each frame the scene
// is recorded (DrawList) and compared with the frame before: nothing differs, nothing is
// drawn or presented; on a target that keeps its frame (the software renderer) only the
// changed areas are cleared and drawn again, everywhere else the whole frame is. The picture
// is the same as a full redraw's, pixel for pixel.
//
// Whatever the recording cannot see forces a full frame: Invalidate() (the window was
// resized or uncovered), another target, another clear colour, or a frame someone else drew
// on the target in between (a screenshot through DrawPass).
class FrameDrawer {
 public:
  struct Stats {
    int64_t full = 0;        // frames drawn whole
    int64_t partial = 0;     // frames that repainted changed areas only
    int64_t skipped = 0;     // frames with nothing to draw
    int lastAreas = 0;       // areas repainted by the last partial frame
    int64_t lastPixels = 0;  // target pixels repainted by the last frame drawn
  };

  // Records the scene and draws what changed. True when a frame was presented.
  bool Draw(SceneTree& tree, Renderer& target, Color clear);
  // The next frame is drawn whole.
  void Invalidate() { invalid_ = true; }
  const Stats& GetStats() const { return stats_; }

  // Changed areas joined into a few rectangles (overlapping or nearly touching ones merge).
  static void MergeAreas(std::vector<RectI>& areas);

 private:
  DrawList lists_[2];
  int current_ = 0;
  bool invalid_ = true;
  const Renderer* target_ = nullptr;
  uint64_t framesSeen_ = 0;
  Color clear_;
  int width_ = 0;
  int height_ = 0;
  std::vector<RectI> areas_;
  Stats stats_;
};
