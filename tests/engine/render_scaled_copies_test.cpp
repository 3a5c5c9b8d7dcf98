/*
 * Checks that scaled quads drawn through kept, pre-scaled copies look like SDL's own scaling, and
 * that those copies are kept, counted and dropped at the right times. The picture tests draw one
 * pattern both ways and compare the pixels read back. The rest follow the cache's bookkeeping:
 * first through a renderer and the lifetime of its textures, then on a bare cache with a tiny byte
 * budget. Throughout, a size must be asked for in a second frame before its copy is kept.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlScaledCopies.h"

namespace {

constexpr Color kClear{0, 0, 40, 255};

// A picture with colour and alpha varying across it, so resampling errors show.
PixelImage Pattern(int w, int h) {
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.reset(new uint8_t[static_cast<size_t>(w) * h * 4]);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.rgba.get() + (static_cast<size_t>(y) * w + x) * 4;
      // The max keeps a picture one pixel wide from dividing by zero.
      p[0] = static_cast<uint8_t>(255 * x / std::max(1, w - 1));
      p[1] = static_cast<uint8_t>(255 * y / std::max(1, h - 1));
      p[2] = static_cast<uint8_t>((x / 4 + y / 4) % 2 ? 220 : 30);
      // The left quarter is fully clear yet still has colour, so scaling that ignores alpha would
      // bleed it into its neighbours. Elsewhere alpha climbs along the diagonal: at size 160 it is
      // 31 at (40, 0) and 253 at (159, 159).
      p[3] = static_cast<uint8_t>(x < w / 4 ? 0 : 255 * (x + y) / (w + h));
    }
  }
  return image;
}

// Gives the largest difference in a single channel, not an average, so one wrong pixel is enough
// to fail. The loop runs over a's size, so b must be at least as large.
int MaxDifference(const PixelImage& a, const PixelImage& b) {
  int worst = 0;
  for (size_t i = 0; i < static_cast<size_t>(a.width) * a.height * 4; ++i) {
    worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  }
  return worst;
}

struct ScaledCase {
  const char* name;
  int picture;    // square picture size
  RectI region;   // part of it drawn
  RectI dst;      // where, in target pixels
  bool mirrored;  // drawn flipped horizontally
  Color tint;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name; }

class ScaledDraw : public ::testing::TestWithParam<ScaledCase> {};

// SDL scaling the texture itself, the way scaled quads were drawn before copies were kept.
PixelImage DrawnBySdl(const ScaledCase& c) {
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(96, 96, 0, 0, &error);
  EXPECT_TRUE(renderer) << error;
  auto texture = renderer->CreateTexture(Pattern(c.picture, c.picture));
  renderer->BeginFrame(kClear);
  SDL_Texture* t = static_cast<SdlTexture*>(texture.get())->Handle();
  SDL_Rect src{c.region.x, c.region.y, c.region.w, c.region.h};
  SDL_FRect dst{c.dst.x + 0.01f, c.dst.y + 0.01f, c.dst.w + 0.01f, c.dst.h + 0.01f};
  SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(t, c.tint.a);
  SDL_RenderCopyExF(renderer->Handle(), t, &src, &dst, 0, nullptr,
                    c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  renderer->EndFrame();
  return renderer->ReadPixels();
}

TEST_P(ScaledDraw, FromTheCacheLooksLikeSdlScalingTheTexture) {
  const ScaledCase& c = GetParam();
  PixelImage want = DrawnBySdl(c);
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(96, 96, 0, 0, &error);
  ASSERT_TRUE(renderer) << error;
  auto texture = renderer->CreateTexture(Pattern(c.picture, c.picture));
  float x0 = c.dst.x, x1 = c.dst.x + c.dst.w;
  // Mirroring is expressed by the corner order alone: for dst x 20 and width 56, the picture's
  // left edge goes to 76 and its right edge to 20.
  if (c.mirrored) std::swap(x0, x1);
  const float y0 = c.dst.y, y1 = c.dst.y + c.dst.h;
  const Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // Frame 1 draws from a temporary copy, frame 2 keeps it, frame 3 draws from the cache.
  for (int frame = 1; frame <= 3; ++frame) {
    renderer->BeginFrame(kClear);
    renderer->DrawQuad(texture.get(), c.region, corners, c.tint);
    renderer->EndFrame();
    EXPECT_EQ(renderer->ScaledCopyCount(texture.get()), frame == 1 ? 0u : 1u) << frame;
    // Up to 3 steps of 255 per channel are allowed for rounding differences between the two ways
    // of scaling.
    EXPECT_LE(MaxDifference(renderer->ReadPixels(), want), 3) << "frame " << frame;
  }
}

// The cases cover shrinking, uneven growth with a translucent tint, a part of a larger picture
// that starts 10 pixels left of the target, and a flip.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledDraw,
    ::testing::Values(
        ScaledCase{"Shrunk", 160, {0, 0, 160, 160}, {10, 12, 64, 64}, false, {255, 255, 255, 255}},
        ScaledCase{"GrownAndTinted", 8, {0, 0, 8, 8}, {3, 5, 70, 41}, false, {255, 128, 40, 170}},
        ScaledCase{
            "RegionOfAnAtlas", 64, {16, 8, 24, 40}, {-10, 20, 90, 50}, false, {200, 255, 255, 255}},
        ScaledCase{"Mirrored", 40, {0, 0, 40, 40}, {20, 20, 56, 30}, true, {255, 255, 255, 200}}),
    [](const ::testing::TestParamInfo<ScaledCase>& param) { return param.param.name; });

TEST(ScaledCopies, GoAwayWithTheirTextureAndOnceSeenSizesAreNotKept) {
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(64, 64, 0, 0, &error);
  ASSERT_TRUE(renderer) << error;
  auto kept = renderer->CreateTexture(Pattern(32, 32));
  auto pulsing = renderer->CreateTexture(Pattern(32, 32));
  for (int frame = 0; frame < 4; ++frame) {
    renderer->BeginFrame(kClear);
    const Point still[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    renderer->DrawQuad(kept.get(), {0, 0, 32, 32}, still, {255, 255, 255, 255});
    // A new size every frame: each drawn from a temporary copy, none kept.
    const float s = 30.0f + frame * 3;
    // The sides are 30, 33, 36 and 39, so no size repeats and none equals the native 32.
    const Point grow[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    renderer->DrawQuad(pulsing.get(), {0, 0, 32, 32}, grow, {255, 255, 255, 255});
    // Unscaled draws need no copy.
    const Point native[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    renderer->DrawQuad(pulsing.get(), {0, 0, 32, 32}, native, {255, 255, 255, 255});
    renderer->EndFrame();
  }
  EXPECT_EQ(renderer->ScaledCopyCount(kept.get()), 1u);
  EXPECT_EQ(renderer->ScaledCopyCount(pulsing.get()), 0u);
  // One 20 × 20 copy at four bytes a pixel is 1600 bytes.
  EXPECT_EQ(renderer->ScaledCopyBytes(), 20u * 20u * 4u);
  kept.reset();
  EXPECT_EQ(renderer->ScaledCopyCount(), 0u);
  EXPECT_EQ(renderer->ScaledCopyBytes(), 0u);
  // A texture outliving its renderer lets go of nothing twice.
  renderer.reset();
  pulsing.reset();
}

TEST(ScaledCopies, EvictTheLeastRecentlyDrawnPastTheBudget) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(target && source && sdl) << SDL_GetError();
  {
    // The budget is 4096 bytes and each copy takes 1024. The inner scope destroys the cache before
    // the SDL renderer it was given.
    SdlScaledCopies copies(sdl, 4 * 16 * 16 * 4);  // room for four 16 × 16 copies
    auto draw = [&](uint64_t texture) {
      bool temporary = false;
      SDL_Texture* t = copies.Get(texture, source, 0, 0, 32, 32, 16, 16, true, &temporary);
      ASSERT_TRUE(t);
      // A temporary copy belongs to the caller, while a kept one stays with the cache and must not
      // be destroyed here.
      if (temporary) SDL_DestroyTexture(t);
    };
    // The first round gives temporaries, the second makes the cache keep all four.
    for (int frame = 0; frame < 2; ++frame) {
      for (uint64_t id : {1, 2, 3, 4}) draw(id);
      copies.NextFrame();
    }
    EXPECT_EQ(copies.Count(), 4u);
    draw(1);  // 1 is now the most recent, 2 the least
    // The second request for 5 is the one that gets kept, and it pushes out 2.
    for (int frame = 0; frame < 2; ++frame) {
      draw(5);
      copies.NextFrame();
    }
    EXPECT_EQ(copies.Count(), 4u);
    EXPECT_EQ(copies.CountFor(2), 0u);
    for (uint64_t id : {1, 3, 4, 5}) EXPECT_EQ(copies.CountFor(id), 1u) << id;
    EXPECT_EQ(copies.Bytes(), 4u * 16 * 16 * 4);
    copies.Forget(3);
    EXPECT_EQ(copies.Count(), 3u);
    EXPECT_EQ(copies.CountFor(3), 0u);
  }
  // The software renderer draws into the target surface, so it goes first.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
}

}  // namespace
