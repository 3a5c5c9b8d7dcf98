/*
 * Draws small pictures on offscreen software renderers, reads the pixels back and compares chosen
 * ones with colours worked out by hand. The OffscreenTest fixture opens a 64 x 64 surface and
 * begins a frame before the test body, so a test draws straight away and then calls Finish, which
 * ends the frame before reading it. Tests needing another size, or a design size apart from the
 * surface size, open a renderer and run the frame themselves. The last tests go through the
 * factory: a window without a display, the headless renderer that works from sizes alone, and
 * parsing of kind names.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/SdlRenderer.h"

namespace {

constexpr Color kRed{255, 0, 0, 255};
// Blue 40 is further from 0 than the default tolerance of Near, so a pixel left black does not
// pass for the background.
constexpr Color kClear{0, 0, 40, 255};

// Plain ints, so that a failure message prints numbers; a uint8_t would be streamed as a
// character.
struct Rgba {
  int r, g, b, a;
};

// Rows are packed without padding, four bytes to a pixel. In an image 64 wide, (32, 8) starts at
// byte (8 * 64 + 32) * 4 = 2176. There is no bounds check: x and y must lie inside the image.
Rgba PixelAt(const PixelImage& image, int x, int y) {
  const uint8_t* p = image.rgba.get() + (static_cast<size_t>(y) * image.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Within `tolerance` on every colour channel.
::testing::AssertionResult Near(const PixelImage& image, int x, int y, Color want,
                                int tolerance = 8) {
  Rgba got = PixelAt(image, x, y);
  // Alpha takes no part, so the alpha of the wanted colour has no effect; a test that cares about
  // it uses PixelAt.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b
         << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

// The order is top left, top right, bottom right, bottom left, with y growing downwards. It
// matters for textured quads, since the corners of the texture region go onto the points in this
// order.
void Corners(float x, float y, float w, float h, Point out[4]) {
  out[0] = {x, y};
  out[1] = {x + w, y};
  out[2] = {x + w, y + h};
  out[3] = {x, y + h};
}

// The returned image owns a fresh buffer of w * h * 4 bytes, which callers may edit before making
// a texture from it.
PixelImage Solid(int w, int h, Color c) {
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.reset(new uint8_t[static_cast<size_t>(w) * h * 4]);
  for (int i = 0; i < w * h; ++i) {
    image.rgba[i * 4 + 0] = c.r;
    image.rgba[i * 4 + 1] = c.g;
    image.rgba[i * 4 + 2] = c.b;
    image.rgba[i * 4 + 3] = c.a;
  }
  return image;
}

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The two zeros give no design size, so the tests below count in surface pixels.
    renderer = SdlRenderer::OpenOffscreen(64, 64, 0, 0, &error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the renderer
    // without checking it.
    ASSERT_TRUE(renderer) << error;
    renderer->BeginFrame(kClear);
  }
  // Call it once, after the last draw: the frame that SetUp began is over afterwards.
  PixelImage Finish() {
    renderer->EndFrame();
    return renderer->ReadPixels();
  }
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenTest, FlatQuadCoversItsRectangleOnly) {
  Point c[4];
  Corners(16, 16, 32, 32, c);
  renderer->DrawQuad(nullptr, {}, c, kRed);
  PixelImage image = Finish();
  ASSERT_EQ(image.width, 64);
  EXPECT_TRUE(Near(image, 32, 32, kRed));
  // The quad covers pixels 16 to 47 both ways, so 17 and 46 sit one pixel inside its outermost
  // ones and catch an edge that is too far in.
  EXPECT_TRUE(Near(image, 17, 17, kRed));
  EXPECT_TRUE(Near(image, 46, 46, kRed));
  EXPECT_TRUE(Near(image, 8, 8, kClear));
  EXPECT_TRUE(Near(image, 56, 32, kClear));
  EXPECT_TRUE(Near(image, 32, 56, kClear));
}

TEST_F(OffscreenTest, TextureRegionTintAndAlpha) {
  // Left half green, right half white: the region picks the white half, the tint makes it
  // blue at half alpha over the dark clear colour.
  PixelImage pic = Solid(4, 2, {0, 255, 0, 255});
  for (int y = 0; y < 2; ++y) {
    for (int x = 2; x < 4; ++x) {
      // Stops at k = 2, which leaves the alpha of 255 from Solid in place.
      for (int k = 0; k < 3; ++k) pic.rgba[(y * 4 + x) * 4 + k] = 255;
    }
  }
  auto texture = renderer->CreateTexture(pic);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  Point c[4];
  Corners(0, 0, 64, 64, c);
  renderer->DrawQuad(texture.get(), {2, 0, 2, 2}, c, {0, 0, 255, 128});
  PixelImage image = Finish();
  // Blue is 255 * 128 / 255 = 128 from the quad plus about 40 * 127 / 255 = 20 from the
  // background. The green half times a blue tint is black, so picking the wrong region would leave
  // blue near 20.
  EXPECT_TRUE(Near(image, 32, 32, {0, 0, static_cast<uint8_t>(40 / 2 + 128), 255}, 10));
}

TEST_F(OffscreenTest, ClipsNestByIntersectionAndEmptyClipDrawsNothing) {
  Point all[4];
  Corners(0, 0, 64, 64, all);
  renderer->PushClip({0, 0, 32, 64});
  renderer->PushClip({0, 32, 64, 32});
  renderer->DrawQuad(nullptr, {}, all, kRed);  // bottom-left quarter only
  // Takes off the inner clip alone; the left-half clip still holds for the empty one pushed next.
  renderer->PopClip();
  renderer->PushClip({40, 0, 0, 0});  // empty: must not fall back to "no clip"
  renderer->DrawQuad(nullptr, {}, all, {0, 255, 0, 255});
  renderer->PopClip();
  renderer->PopClip();
  PixelImage image = Finish();
  EXPECT_TRUE(Near(image, 16, 48, kRed));
  EXPECT_TRUE(Near(image, 16, 16, kClear));
  EXPECT_TRUE(Near(image, 48, 48, kClear));
  EXPECT_TRUE(Near(image, 48, 16, kClear));
}

TEST_F(OffscreenTest, RotatedQuadAndTrianglesUseTheirCorners) {
  // A diamond: its centre is filled, the corners of its bounding box are not.
  Point diamond[4] = {{32, 4}, {60, 32}, {32, 60}, {4, 32}};
  // White texels times the tint give the tint itself, so the diamond comes out plain red.
  auto texture = renderer->CreateTexture(Solid(2, 2, {255, 255, 255, 255}));
  renderer->DrawQuad(texture.get(), {0, 0, 2, 2}, diamond, kRed);
  Vertex tri[3] = {{{0, 0}, {0, 255, 0, 255}, {}},
                   {{12, 0}, {0, 255, 0, 255}, {}},
                   {{0, 12}, {0, 255, 0, 255}, {}}};
  renderer->DrawTriangles(nullptr, tri, 3);
  PixelImage image = Finish();
  // The diamond holds the points with |x - 32| + |y - 32| up to 28: (32, 8) gives 24 and is in,
  // (60, 60) gives 56 and is out. The triangle holds x + y up to 12, so (2, 2) is in and (11, 11)
  // is out of both shapes.
  EXPECT_TRUE(Near(image, 32, 32, kRed));
  EXPECT_TRUE(Near(image, 32, 8, kRed));
  EXPECT_TRUE(Near(image, 60, 60, kClear));
  EXPECT_TRUE(Near(image, 2, 2, {0, 255, 0, 255}));
  EXPECT_TRUE(Near(image, 11, 11, kClear));
}

TEST_F(OffscreenTest, MirroredQuadFlipsTheTexture) {
  PixelImage pic = Solid(2, 1, kRed);
  for (int k = 0; k < 3; ++k) pic.rgba[4 + k] = k == 1 ? 255 : 0;  // right pixel green
  auto texture = renderer->CreateTexture(pic);
  // The first point takes the top left of the texture and now lies at x = 64, so the red left
  // texel ends up on the right.
  Point c[4] = {{64, 0}, {0, 0}, {0, 64}, {64, 64}};  // x mirrored
  renderer->DrawQuad(texture.get(), {0, 0, 2, 1}, c, {255, 255, 255, 255});
  PixelImage image = Finish();
  // A tolerance of 40 lets scaling mix the two texels a little, while an even mix, about 127 off,
  // still fails.
  EXPECT_TRUE(Near(image, 8, 32, {0, 255, 0, 255}, 40));
  EXPECT_TRUE(Near(image, 56, 32, kRed, 40));
}

// The software target keeps one copy of a picture's pixels: the texture's own memory is what
// scaled copies and opacity are read from.
TEST_F(OffscreenTest, TexturePixelsAreKeptOnce) {
  auto texture = renderer->CreateTexture(Solid(8, 4, kRed));
  auto* sdl = static_cast<SdlTexture*>(texture.get());
  ASSERT_NE(sdl->Pixels(), nullptr);
  void* memory = nullptr;
  int pitch = 0;
  // SDL locks only streaming textures, and a null rectangle means the whole texture. Just the
  // address and the row stride are kept from the lock; nothing is read or written through it.
  ASSERT_EQ(SDL_LockTexture(sdl->Handle(), nullptr, &memory, &pitch), 0);
  SDL_UnlockTexture(sdl->Handle());
  EXPECT_EQ(sdl->Pixels()->pixels, memory);
  EXPECT_EQ(sdl->Pixels()->pitch, pitch);
  // The pixels read back through the view are the picture's.
  EXPECT_EQ(static_cast<const Uint32*>(sdl->Pixels()->pixels)[0], 0xffff0000u);
}

// Opaque pictures (or opaque regions of a sheet) and opaque fills are copied; a region with
// any transparent pixel, or a tint below full alpha, still blends, and both look as before.
TEST_F(OffscreenTest, OpaqueRegionsAreCopiedAndTheRestBlends) {
  PixelImage sheet = Solid(4, 2, {0, 200, 0, 255});
  // This is the alpha byte of pixel (3, 1). The left 2 x 2 region stays opaque, while the right
  // one and the whole sheet do not.
  sheet.rgba[(1 * 4 + 3) * 4 + 3] = 0;  // one transparent pixel in the right half
  auto texture = renderer->CreateTexture(sheet);
  auto* sdl = static_cast<SdlTexture*>(texture.get());
  EXPECT_TRUE(sdl->Opaque({0, 0, 2, 2}));
  EXPECT_FALSE(sdl->Opaque({2, 0, 2, 2}));
  EXPECT_FALSE(sdl->Opaque({0, 0, 4, 2}));
  // The temporary texture lives until the end of the full expression, so the raw pointer is still
  // valid when Opaque runs.
  EXPECT_TRUE(static_cast<SdlTexture*>(renderer->CreateTexture(Solid(3, 3, kRed)).get())
                  ->Opaque({0, 0, 3, 3}));

  Point c[4];
  Corners(0, 0, 32, 32, c);
  renderer->DrawQuad(texture.get(), {0, 0, 2, 2}, c, {255, 255, 255, 255});
  Corners(32, 0, 32, 32, c);
  renderer->DrawQuad(texture.get(), {2, 0, 2, 2}, c, {255, 255, 255, 255});
  Corners(0, 32, 32, 32, c);
  renderer->DrawQuad(nullptr, {}, c, kRed);
  Corners(32, 32, 32, 32, c);
  renderer->DrawQuad(nullptr, {}, c, {255, 0, 0, 128});
  PixelImage image = Finish();
  // Tolerance 0: a copied region has to give back the exact source colour, with no rounding from
  // blending.
  EXPECT_TRUE(Near(image, 16, 16, {0, 200, 0, 255}, 0));
  EXPECT_TRUE(Near(image, 36, 4, {0, 200, 0, 255}, 4));  // blended, scaled beside the hole
  // Each texel of the 2 x 2 region covers 16 x 16 pixels. (60, 28) is 28 pixels into the quad both
  // ways, so it falls in the second column and row, the transparent texel; (36, 4) falls in the
  // first.
  EXPECT_TRUE(Near(image, 60, 28, kClear, 0));           // its transparent pixel shows through
  EXPECT_TRUE(Near(image, 16, 48, kRed, 0));
  EXPECT_TRUE(Near(image, 48, 48, {128, 0, 20, 255}, 2));  // half red over the clear colour
  EXPECT_EQ(PixelAt(image, 16, 16).a, 255);
}

TEST(OffscreenDesignSize, DesignUnitsScaleOntoTheSurface) {
  std::string error;
  // The surface is about a tenth of the design size. The quad of 375 x 667 units therefore ends
  // near pixel (37, 67), and the samples lie inside it, to its right and below it.
  auto renderer = SdlRenderer::OpenOffscreen(75, 134, 750, 1334, &error);
  ASSERT_TRUE(renderer) << error;
  EXPECT_EQ(renderer->TargetWidth(), 750);
  EXPECT_EQ(renderer->TargetHeight(), 1334);
  renderer->BeginFrame(kClear);
  Point c[4];
  Corners(0, 0, 375, 667, c);
  renderer->DrawQuad(nullptr, {}, c, kRed);
  renderer->EndFrame();
  PixelImage image = renderer->ReadPixels();
  EXPECT_TRUE(Near(image, 18, 30, kRed));
  EXPECT_TRUE(Near(image, 56, 30, kClear));
  EXPECT_TRUE(Near(image, 18, 100, kClear));
}

TEST(OffscreenDesignSize, NeighbouringQuadsLeaveNoSeams) {
  // Pieces of a sliced panel meet at fractional positions once scaled onto the surface.
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(75, 134, 750, 1334, &error);
  ASSERT_TRUE(renderer) << error;
  auto texture = renderer->CreateTexture(Solid(4, 4, kRed));
  renderer->BeginFrame(kClear);
  // Scaled by a tenth, these edges fall inside pixels: 123.4 becomes 12.34, so two quads meet
  // within column 12. If each left that column out or blended it in part, the background would
  // show there.
  const float edges[] = {0, 123.4f, 250.7f, 377.1f, 511.9f, 640.3f, 750};
  for (int i = 0; i + 1 < 7; ++i) {
    Point c[4];
    // Corners adds the width back to the left edge, so a right edge can differ from the next left
    // edge by float rounding.
    Corners(edges[i], 100.3f, edges[i + 1] - edges[i], 400.6f, c);
    // Flat and textured quads take turns, so both ways of drawing must place a shared edge alike.
    renderer->DrawQuad(i % 2 ? texture.get() : nullptr, {0, 0, 4, 4}, c, kRed);
  }
  renderer->EndFrame();
  PixelImage image = renderer->ReadPixels();
  for (int x = 0; x < 75; ++x) EXPECT_TRUE(Near(image, x, 30, kRed)) << x;
}

TEST(OffscreenScreenshot, WritesAPngWithNoDisplay) {
  std::string error;
  auto renderer = SdlRenderer::OpenOffscreen(32, 32, 0, 0, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->BeginFrame(kClear);
  Point c[4];
  Corners(0, 0, 16, 32, c);
  renderer->DrawQuad(nullptr, {}, c, kRed);
  renderer->EndFrame();
  auto path = std::filesystem::temp_directory_path() / "petnest_render_shot.png";
  // Clears a file from an earlier run, which could otherwise be loaded as if this run had written
  // it.
  std::filesystem::remove(path);
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // On a little-endian machine this format lays the bytes out as r, g, b, a, so offset 0 of a
  // pixel is red. Rows are stepped by pitch because SDL may pad them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 32);
  const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels);
  EXPECT_GT(px[(16 * rgba->pitch) + 4 * 4 + 0], 240);  // (4, 16): red
  EXPECT_LT(px[(16 * rgba->pitch) + 28 * 4 + 0], 20);  // (28, 16): clear
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}

TEST(WindowBackend, WithoutADisplayFailsWithOneLineNamingHeadless) {
  // SDL picks its video driver when video starts, so the variable has to be set before the
  // renderer is created.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  RendererOptions options;
  options.kind = RendererKind::Window;
  std::string error;
  auto renderer = CreateRenderer(options, &error);
  EXPECT_EQ(renderer, nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(HeadlessBackend, RemembersTextureSizesAndDrawsNothing) {
  RendererOptions options;
  options.kind = RendererKind::Headless;
  std::string error;
  auto renderer = CreateRenderer(options, &error);
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->NeedsPixels());
  EXPECT_EQ(renderer->TargetWidth(), 750);
  EXPECT_EQ(renderer->TargetHeight(), 1334);
  // Has a size but no pixel buffer; NeedsPixels being false tells callers that this is enough for
  // CreateTexture.
  PixelImage sizeOnly;
  sizeOnly.width = 30;
  sizeOnly.height = 20;
  auto texture = renderer->CreateTexture(sizeOnly);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 30);
  EXPECT_EQ(texture->Height(), 20);
  EXPECT_FALSE(renderer->SaveScreenshot("/tmp/never.png"));
}

TEST(RendererKinds, ParseByName) {
  EXPECT_EQ(ParseRendererKind("window"), RendererKind::Window);
  EXPECT_EQ(ParseRendererKind("offscreen"), RendererKind::Offscreen);
  EXPECT_EQ(ParseRendererKind("headless"), RendererKind::Headless);
  // An unknown name gives no value instead of falling back to some kind, so the caller can tell it
  // apart.
  EXPECT_EQ(ParseRendererKind("opengl"), std::nullopt);
}

}  // namespace
