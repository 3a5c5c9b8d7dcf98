/*
 * Clears an offscreen renderer and reads its pixels back to learn where the clear colour lands
 * when surface and design size differ in shape. Each case opens a fresh renderer, then clears it
 * twice with different colours, so a leftover from the first frame would show in the second. The
 * centre must carry the colour, and then either the case's bar pixel is black or, without bars,
 * the far corner is coloured too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace {

struct ClearCase {
  const char* name;
  int width, height;              // surface
  int designWidth, designHeight;  // 0: none
  int barX, barY;                 // a pixel that must be a black bar, or -1
};

// gtest prints the case by name in failure messages instead of dumping its bytes.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class FrameClear : public ::testing::TestWithParam<ClearCase> {};

// The clear colour fills the design area and only it; bars beside it are black.
TEST_P(FrameClear, FillsTheDesignAreaAndLeavesBarsBlack) {
  const ClearCase& c = GetParam();
  std::string error;
  auto renderer =
      SdlRenderer::OpenOffscreen(c.width, c.height, c.designWidth, c.designHeight, &error);
  ASSERT_TRUE(renderer) << error;
  for (Color clear : {Color{200, 10, 30, 255}, Color{5, 90, 160, 255}}) {  // the second repaints
    renderer->BeginFrame(clear);
    renderer->EndFrame();
    PixelImage image = renderer->ReadPixels();
    // Rows are taken as tightly packed, four bytes a pixel.
    auto at = [&](int x, int y) { return image.rgba.get() + (y * image.width + x) * 4; };
    const uint8_t* centre = at(c.width / 2, c.height / 2);
    EXPECT_EQ(centre[0], clear.r);
    EXPECT_EQ(centre[1], clear.g);
    EXPECT_EQ(centre[2], clear.b);
    const uint8_t* corner = at(c.width - 1, c.height - 1);
    if (c.barX >= 0) {
      const uint8_t* bar = at(c.barX, c.barY);
      // The bytes are unsigned, so a zero sum means all three are zero.
      EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
    } else {
      EXPECT_EQ(corner[0], clear.r);
      EXPECT_EQ(corner[2], clear.b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameClear,
                         ::testing::Values(ClearCase{"NoDesignSize", 48, 32, 0, 0, -1, -1},
                                           ClearCase{"ExactFit", 64, 64, 32, 32, -1, -1},
                                           ClearCase{"Pillarbox", 80, 40, 40, 40, 5, 20},
                                           ClearCase{"Letterbox", 40, 80, 40, 40, 20, 75}),
                         [](const ::testing::TestParamInfo<ClearCase>& param) {
                           // gtest needs these names unique and free of spaces or punctuation.
                           return param.param.name;
                         });

}  // namespace
