#include "engine/draw/FrameDrawer.h"

#include <algorithm>

#include "engine/draw/DrawPass.h"

namespace {

// Past this share of the target one full frame is cheaper than repainting areas.
constexpr double kFullFrameShare = 0.6;
// More separate areas than this are joined into one.
constexpr size_t kMaxAreas = 48;
// Areas closer than this (target pixels) are joined: one slightly larger repaint costs less
// than walking the calls twice.
constexpr int kJoinGap = 8;
// Frames the calls beneath the changes stay the same before a copy of them is kept (making
// the copy costs a whole frame).
constexpr int kSteadyFrames = 20;

RectI Union(const RectI& a, const RectI& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return RectI{x0, y0, x1 - x0, y1 - y0};
}

bool Near(const RectI& a, const RectI& b) {
  return a.x - kJoinGap < b.x + b.w && b.x - kJoinGap < a.x + a.w && a.y - kJoinGap < b.y + b.h &&
         b.y - kJoinGap < a.y + a.h;
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void FrameDrawer::MergeAreas(std::vector<RectI>& areas) {
  std::erase_if(areas, [](const RectI& r) { return r.w <= 0 || r.h <= 0; });
  std::vector<RectI> merged;
  for (RectI r : areas) {
    // Join r with every merged area it comes near, until none is left near it.
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t k = 0; k < merged.size(); ++k) {
        if (Near(merged[k], r)) {
          r = Union(r, merged[k]);
          merged[k] = merged.back();
          merged.pop_back();
          joined = true;
          break;
        }
      }
    }
    merged.push_back(r);
  }
  if (merged.size() > kMaxAreas) {
    RectI all = merged[0];
    for (const RectI& r : merged) all = Union(all, r);
    merged = {all};
  }
  areas = std::move(merged);
}

bool FrameDrawer::Draw(SceneTree& tree, Renderer& target, Color clear) {
  DrawList& now = lists_[current_];
  const DrawList& before = lists_[1 - current_];
  now.Begin(target);
  DrawPass::Render(tree, now, clear);

  const int width = target.TargetWidth(), height = target.TargetHeight();
  if (&target != target_) baseRefused_ = false;
  bool full = invalid_ || &target != target_ || target.FramesBegun() != framesSeen_ ||
              !SameColor(clear, clear_) || width != width_ || height != height_;
  size_t steady = 0;  // leading calls the same as the last frame's
  areas_.clear();
  if (!full && !target.KeepsFrame()) {
    // A target that loses its frame is drawn whole or not at all: no areas needed.
    if (now.SameAs(before)) {
      ++stats_.skipped;
      current_ = 1 - current_;
      return false;
    }
    full = true;
  }
  if (!full) {
    now.ChangedAreas(before, areas_);
    now.DropHidden(before, areas_);
    if (areas_.empty()) {
      ++stats_.skipped;
      current_ = 1 - current_;
      return false;
    }
    steady = now.SamePrefix(before);
    if (steady < base_) {  // a change beneath the kept copy: it goes, and the count starts over
      base_ = 0;
      steadyFrames_ = 0;
    }
    steadyCalls_ = steadyFrames_ > 0 ? std::min(steadyCalls_, steady) : steady;
    steadyFrames_ = steady > 0 ? steadyFrames_ + 1 : 0;
    MergeAreas(areas_);
    int64_t pixels = 0;
    for (const RectI& r : areas_) pixels += int64_t{r.w} * r.h;
    full = static_cast<double>(pixels) > kFullFrameShare * static_cast<double>(width) * height;
    stats_.lastPixels = pixels;
  }
  // A copy of what lies beneath the changes, made with a whole frame.
  const bool keepBase = !full && base_ == 0 && !baseRefused_ && steadyFrames_ >= kSteadyFrames;
  if (full || keepBase) {
    base_ = 0;
    steadyFrames_ = 0;
    target.BeginFrame(clear);
    if (keepBase) {
      now.Replay(target, nullptr, 0, steadyCalls_);
      if (target.KeepBase()) {
        base_ = steadyCalls_;
      } else {
        baseRefused_ = true;
      }
      now.Replay(target, nullptr, steadyCalls_);
    } else {
      now.Replay(target);
    }
    target.EndFrame();
    ++stats_.full;
    stats_.lastPixels = int64_t{width} * height;
  } else {
    target.BeginPartialFrame();
    for (const RectI& area : areas_) {
      target.PushClip(area);
      if (base_ > 0) {
        target.RestoreBase();
      } else {
        target.FillClip(clear);
      }
      now.Replay(target, &area, base_);
      target.PopClip();
    }
    target.EndFrame();
    ++stats_.partial;
    if (base_ > 0) ++stats_.overBase;
    stats_.lastAreas = static_cast<int>(areas_.size());
  }
  invalid_ = false;
  target_ = &target;
  framesSeen_ = target.FramesBegun();
  clear_ = clear;
  width_ = width;
  height_ = height;
  current_ = 1 - current_;
  return true;
}
