// The desktop window's frame: the player's settings file (where the window was left), the size
// chosen from it, and the game's icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameProcess.h"
#include "StartupFixture.h"
#include "app/GameWindow.h"
#include "app/PlayerSettings.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/text/TextEngine.h"

using namespace startup_test;

namespace {

// The file starts with two keys that have nothing to do with the window, one of them nested, so a
// Save that wrote only the window would drop them and fail the last two checks.
TEST(PlayerSettingsTest, TheWindowPlaceComesBackAndUnknownKeysSurvive) {
  TempDir folder;
  WriteFileText(folder.file(PlayerSettings::kFileName), R"({"volume": 3, "later": {"a": [1]}})");
  PlayerSettings settings = PlayerSettings::Load(folder.path());
  EXPECT_FALSE(settings.window);
  // The negative y must keep its sign: desktop coordinates can go below zero, for instance on a
  // monitor above the main one.
  settings.window = PlayerSettings::WindowPlace{40, -20, 540, 960, true};
  std::string error;
  ASSERT_TRUE(settings.Save(folder.path(), &error)) << error;

  const PlayerSettings again = PlayerSettings::Load(folder.path());
  ASSERT_TRUE(again.window);
  EXPECT_EQ(again.window->x, 40);
  EXPECT_EQ(again.window->y, -20);
  EXPECT_EQ(again.window->width, 540);
  EXPECT_EQ(again.window->height, 960);
  EXPECT_TRUE(again.window->maximized);
  const std::string text = ReadFileText(folder.file(PlayerSettings::kFileName));
  // The match includes the space after the colon, so it also depends on how Save formats the file:
  // compact output would fail here even with the value kept.
  EXPECT_NE(text.find("\"volume\": 3"), std::string::npos) << text;
  EXPECT_NE(text.find("\"later\""), std::string::npos) << text;
}

// A bad window entry is dropped whole, never half filled. A missing file gives the same defaults
// but no message, since having no settings yet is not an error.
TEST(PlayerSettingsTest, AMissingOrDamagedFileGivesTheDefaultsAndSaysWhatWasWrong) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    bool problem;
  };
  const Case cases[] = {
      {"no file", nullptr, false},
      {"not JSON", "{\"window\": {", true},
      {"not an object", "[1, 2]", true},
      {"a size of text", R"({"window": {"x": 0, "y": 0, "width": "540", "height": 960}})", true},
      {"no height", R"({"window": {"x": 0, "y": 0, "width": 540}})", true},
      {"a size of zero", R"({"window": {"x": 0, "y": 0, "width": 0, "height": 960}})", true},
      {"a position out of range", R"({"window": {"x": 9000000, "y": 0, "width": 5, "height": 9}})",
       true},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps an earlier case's file from being read by a later one.
    TempDir folder;
    if (c.text) WriteFileText(folder.file(PlayerSettings::kFileName), c.text);
    std::string problem;
    const PlayerSettings settings = PlayerSettings::Load(folder.path(), &problem);
    EXPECT_FALSE(settings.window) << c.name;
    EXPECT_EQ(!problem.empty(), c.problem) << c.name << ": " << problem;
  }
}

// An asked size beats the remembered one, which beats the given default, and the minimum applies
// last. With 600x1000 remembered, a given 450x800 becomes 600x1000, but an asked 540x960 stays.
TEST(PlayerSettingsTest, TheWindowOpensAtTheRememberedSizeUnlessOneIsAskedNeverBelowTheMinimum) {
  PlayerSettings remembered;
  remembered.window = PlayerSettings::WindowPlace{0, 0, 600, 1000, false};
  PlayerSettings tiny;
  tiny.window = PlayerSettings::WindowPlace{0, 0, 100, 200, false};
  struct Case {
    const char* name;
    const PlayerSettings* settings;
    bool asked;
    int width, height;  // given, then wanted
    int wantWidth, wantHeight;
  };
  const PlayerSettings none;
  const Case cases[] = {
      {"nothing remembered", &none, false, 450, 800, 450, 800},
      {"remembered", &remembered, false, 450, 800, 600, 1000},
      {"asked on the command line", &remembered, true, 540, 960, 540, 960},
      {"remembered below the minimum", &tiny, false, 450, 800, GameWindow::kMinWidth,
       GameWindow::kMinHeight},
      {"asked below the minimum", &none, true, 100, 100, GameWindow::kMinWidth,
       GameWindow::kMinHeight},
  };
  for (const Case& c : cases) {
    // ChooseSize reads the given size from these and writes its choice back into them.
    int w = c.width, h = c.height;
    GameWindow::ChooseSize(*c.settings, c.asked, &w, &h);
    EXPECT_EQ(w, c.wantWidth) << c.name;
    EXPECT_EQ(h, c.wantHeight) << c.name;
  }
}

TEST(GameWindowTest, TheShippedIconIsAPaintedSquareWithTheCatInItsMiddle) {
  std::string error;
  // The 64x64 target only gives the text engine a renderer; the icon is still 128x128.
  auto renderer = SdlRenderer::OpenOffscreen(64, 64, 0, 0, &error);
  ASSERT_TRUE(renderer) << error;
  TextEngine text(*renderer);
  const ResourceStore resources(kAssets);
  const PixelImage icon = GameWindow::PaintIcon(resources, &text);
  ASSERT_TRUE(icon.rgba);
  ASSERT_EQ(icon.width, 128);
  ASSERT_EQ(icon.height, 128);
  auto pixel = [&](int x, int y) {
    // Rows are packed without padding, four bytes a pixel with alpha last: pixel(64, 6) starts at
    // byte (6 * 128 + 64) * 4 = 3328.
    return icon.rgba.get() + (static_cast<size_t>(y) * 128 + x) * 4;
  };
  EXPECT_EQ(pixel(0, 0)[3], 0) << "rounded corners are see-through";
  EXPECT_EQ(pixel(64, 6)[3], 255) << "the square is opaque";
  // The emoji: the middle holds colours the orange background does not have.
  int unlike = 0;
  for (int y = 30; y < 80; ++y)
    for (int x = 40; x < 88; ++x) {
      const uint8_t* p = pixel(x, y);
      // The three channel differences are summed, and the margin of 120 tolerates shading of the
      // background: (255, 160, 80) differs by 62 and is not counted, white differs by 208 and is.
      if (std::abs(p[0] - 255) + std::abs(p[1] - 190) + std::abs(p[2] - 112) > 120) ++unlike;
    }
  // The scanned area is 48x50, or 2400 pixels, so more than an eighth of it must differ.
  EXPECT_GT(unlike, 300);
}

}  // namespace
