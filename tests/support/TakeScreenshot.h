#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScreenPixels.h"

// Writes the screen of a scene fixture (anything with Driver()) to build/screenshots/`name`,
// to be looked at, and reads it back to be asserted on. A header of its own: it needs the
// build folder that only the test programs are told.
template <class Scene>
ScreenPixels TakeScreenshot(Scene& scene, const std::string& name) {
  const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
  return ScreenPixels::Load(path);
}
