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
// When frame after frame the changes all lie above the same calls (pets bobbing over a view
// that stands still), a target that can keeps a copy of the frame drawn up to those calls, and
// the changed areas are painted from it and only the calls above are drawn again.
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
    int64_t overBase = 0;    // partial frames painted over the kept copy of what lies beneath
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
  size_t base_ = 0;           // calls the target's kept copy holds (0: none kept)
  bool baseRefused_ = false;  // the target keeps no copies
  size_t steadyCalls_ = 0;    // calls unchanged in each of the last steadyFrames_ frames
  int steadyFrames_ = 0;
  Stats stats_;
};
