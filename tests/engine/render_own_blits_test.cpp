#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/PixelImageOps.h"
#include "engine/render/SdlRenderer.h"

namespace {

// A picture whose pixel (x, y) is paint(x, y).
PixelImage Painted(int w, int h, const std::function<Color(int, int)>& paint) {
  PixelImage image = MakeImage(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = paint(x, y);
      uint8_t* p = image.rgba.get() + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  return image;
}

uint8_t Byte(int v) { return static_cast<uint8_t>(v & 0xff); }

// Every alpha against every colour value: alpha along x, colour along y, each channel its
// own mix, so a blend that is off by one anywhere shows.
Color Sweep(int x, int y) { return {Byte(y), Byte(255 - y), Byte(x * 7 + y * 3), Byte(x)}; }

// An opaque background of varied colours, for the blends to land on.
Color Ground(int x, int y) { return {Byte(x), Byte(y * 5 + x), Byte(x ^ y), 255}; }

// A picture's body, margins and soft edges: runs of opaque, clear and partial pixels.
Color Body(int x, int y) {
  const int run = (x + y / 3) / 5 % 3;
  return {Byte(x * 3), Byte(y), Byte(x + y), Byte(run == 0 ? 0 : run == 1 ? 255 : x * 9)};
}

enum class Picture { Sweep, Opaque, Dim, Clear, Body };
constexpr Picture kSweep = Picture::Sweep, kOpaque = Picture::Opaque, kDim = Picture::Dim,
                  kClear = Picture::Clear, kBody = Picture::Body;

struct BlitCase {
  const char* name;
  Picture picture;
  RectI region;               // part of the picture drawn
  float x, y, w, h;           // where, in target pixels (width negative: mirrored)
  RectI clip = {0, 0, 0, 0};  // none when empty
  Color tint = {255, 255, 255, 255};
};

void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

constexpr int kSize = 300;

// Draws the case over the ground on two frames (a scaled size is kept as a copy only once seen
// on two) and returns the second.
PixelImage Draw(const BlitCase& c, bool own) {
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(kSize, kSize, kSize, kSize, &error);
  EXPECT_TRUE(renderer) << error;
  if (!renderer) return {};
  renderer->UseOwnBlits(own);
  auto ground = renderer->CreateTexture(Painted(kSize, kSize, Ground));
  std::shared_ptr<Texture> picture;
  switch (c.picture) {
    case Picture::Sweep:
      picture = renderer->CreateTexture(Painted(256, 256, Sweep));
      break;
    case Picture::Opaque:
      picture = renderer->CreateTexture(Painted(64, 64, Ground));
      break;
    case Picture::Body:
      picture = renderer->CreateTexture(Painted(90, 90, Body));
      break;
    case Picture::Dim:
      picture = renderer->CreateTexture(Painted(16, 16, [](int, int) {
        return Color{20, 10, 30, 150};
      }));
      break;
    case Picture::Clear:
      picture = renderer->CreateTexture(Painted(16, 16, [](int, int) {
        return Color{200, 10, 30, 0};
      }));
      break;
  }
  for (int frame = 0; frame < 2; ++frame) {
    renderer->BeginFrame({0, 0, 40, 255});
    Point all[4] = {{0, 0}, {kSize, 0}, {kSize, kSize}, {0, kSize}};
    renderer->DrawQuad(ground.get(), {0, 0, kSize, kSize}, all, {255, 255, 255, 255});
    if (c.clip.w > 0) renderer->PushClip(c.clip);
    Point at[4] = {{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
    renderer->DrawQuad(picture.get(), c.region, at, c.tint);
    if (c.clip.w > 0) renderer->PopClip();
    renderer->EndFrame();
  }
  return renderer->ReadPixels();
}

class OwnBlits : public ::testing::TestWithParam<BlitCase> {};

// Our own blits give, pixel for pixel, what SDL's software renderer draws for the same call,
// including where SDL rounds positions and clips; what we leave to SDL (tints, mirroring) too.
TEST_P(OwnBlits, DrawExactlyWhatSdlDraws) {
  const BlitCase& c = GetParam();
  PixelImage want = Draw(c, false);
  PixelImage got = Draw(c, true);
  ASSERT_TRUE(want.rgba && got.rgba);
  const size_t bytes = static_cast<size_t>(kSize) * kSize * 4;
  size_t first = bytes;
  for (size_t i = 0; i < bytes && first == bytes; ++i)
    if (got.rgba[i] != want.rgba[i]) first = i;
  EXPECT_EQ(first, bytes) << "pixel (" << first / 4 % kSize << ", " << first / 4 / kSize
                          << ") differs from SDL's";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnBlits,
    ::testing::Values(
        BlitCase{"EveryAlphaOverEveryColour", kSweep, {0, 0, 256, 256}, 10, 20, 256, 256},
        BlitCase{"FractionalPosition", kSweep, {3, 5, 120, 90}, 10.4f, 20.6f, 120, 90},
        BlitCase{"OffTheTopLeft", kSweep, {0, 0, 256, 256}, -37.3f, -12.5f, 256, 256},
        BlitCase{"OffTheBottomRight", kSweep, {0, 0, 256, 256}, 120, 150.5f, 256, 256},
        BlitCase{"Clipped", kSweep, {0, 0, 256, 256}, 5, 5, 256, 256, {40, 33, 101, 77}},
        BlitCase{"ClippedAway", kSweep, {0, 0, 256, 256}, 5, 5, 100, 100, {200, 200, 50, 50}},
        BlitCase{"ScaledDown", kSweep, {0, 0, 160, 160}, 30.2f, 40.7f, 56, 57},
        BlitCase{
            "ScaledUpAndClipped", kSweep, {10, 10, 40, 40}, -20, 60, 150, 130, {0, 0, 90, 300}},
        BlitCase{"BodyAndMargins", kBody, {0, 0, 90, 90}, 33.5f, 41, 90, 90},
        BlitCase{"BodyScaledAndClipped", kBody, {0, 0, 90, 90}, 13, 41, 60, 61, {20, 50, 40, 30}},
        BlitCase{"Opaque", kOpaque, {0, 0, 64, 64}, 100.5f, 7, 64, 64},
        BlitCase{"OpaqueScaled", kOpaque, {4, 4, 50, 50}, 100, 7, 80, 70},
        BlitCase{"DimOverTheScreen", kDim, {0, 0, 16, 16}, 0, 0, kSize, kSize},
        BlitCase{"DimClippedOffEdges", kDim, {2, 2, 8, 8}, -40.5f, 12, 400, 230, {13, 0, 200, 250}},
        BlitCase{"DimUnscaled", kDim, {0, 0, 16, 16}, 31, 17, 16, 16},
        BlitCase{"Transparent", kClear, {0, 0, 16, 16}, 0, 0, kSize, kSize},
        BlitCase{"Tinted", kSweep, {0, 0, 256, 256}, 10, 20, 256, 256, {}, {200, 100, 50, 255}},
        BlitCase{"Faded", kSweep, {0, 0, 256, 256}, 10, 20, 256, 256, {}, {255, 255, 255, 120}},
        BlitCase{"Mirrored", kSweep, {0, 0, 100, 100}, 150, 20, -100, 100}),
    [](const ::testing::TestParamInfo<BlitCase>& param) { return param.param.name; });

}  // namespace
