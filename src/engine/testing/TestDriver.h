#pragma once

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/play/PlayDriver.h"
#include "engine/scene/Vector.h"

// The tests' player: everything PlayDriver does (steps frames, presses, holds and drags
// nodes by path, reads texts and visibility, sets the acceleration, takes screenshots), plus
// an app of its own for tests that build their scene by hand, and a few readers tests use.
// Test code only: the game binary never links it.
namespace testdriver_detail {
// Holds the driver's own app so that it exists before the PlayDriver that drives it.
struct OwnedApp {
  std::unique_ptr<App> owned;
};
}  // namespace testdriver_detail

class TestDriver : private testdriver_detail::OwnedApp, public PlayDriver {
 public:
  struct Options {
    int width = 750;  // target size (the design size unless a test wants another screen)
    int height = 1334;
    bool offscreen = false;  // draw into an off-screen software surface (screenshots)
    int framesPerSecond = 30;
  };

  // Runs an app of its own, headless (or off-screen), with no pacing.
  TestDriver();
  explicit TestDriver(Options options);
  // Drives an app made elsewhere (the game's own start-up).
  explicit TestDriver(App& app);

  Vector3 WorldPosition(const std::string& path) const;
  Vector2 AnchoredPosition(const std::string& path) const;

  // The tree as indented names (for failure messages).
  std::string DescribeTree() const;
};
