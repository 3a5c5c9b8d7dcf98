#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The drawing surface every backend offers: an SDL window, an off-screen software surface
// (screenshots with no display) or nothing at all (headless). The scene's draw pass turns
// nodes into these calls; it never talks to SDL itself.

struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
};

struct Point {
  float x = 0;
  float y = 0;
};

// Pixel rectangle inside a texture or on the screen.
struct RectI {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// A picture living in the backend's memory. Created by the backend; shared by sprites. Its
// pixels never change after creation.
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Unique for the life of the process: tells textures apart across frames even when a freed
  // texture's address is reused by a new one.
  uint64_t Serial() const { return serial_; }

 private:
  inline static std::atomic<uint64_t> next_{1};
  uint64_t serial_ = next_.fetch_add(1, std::memory_order_relaxed);
};

// A named picture: a region of a texture, with its native size in design pixels.
struct Sprite {
  std::shared_ptr<Texture> texture;  // may be null on the headless backend
  RectI region;                      // pixels of the texture this sprite uses
  float width = 0;                   // native size (what "set native size" gives)
  float height = 0;
  // Nine-slice border in design pixels (left, bottom, right, top, the order the interface image
  // uses): what a picture stretched to another size keeps unscaled (panels, buttons). All 0:
  // the whole picture stretches.
  float border[4] = {0, 0, 0, 0};
};

// Pixels in memory, RGBA8, row-major; how generated art and text reach a backend.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint8_t[]> rgba;  // width * height * 4 bytes
};

// One corner of a triangle: screen position, tint, and texture coordinates in 0..1 of the
// whole texture.
struct Vertex {
  Point position;
  Color color;
  Point uv;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the target in pixels; the draw pass maps design units onto it.
  virtual int TargetWidth() const = 0;
  virtual int TargetHeight() const = 0;

  virtual std::shared_ptr<Texture> CreateTexture(const PixelImage& image) = 0;
  // A texture of width × height whose pixels are asked of `pixels` only when it is first
  // drawn (pages of art most runs never show cost no memory then). By default at once.
  virtual std::shared_ptr<Texture> CreateTextureOnUse(int width, int height,
                                                      std::function<PixelImage()> pixels) {
    (void)width;
    (void)height;
    return CreateTexture(pixels());
  }
  // Writes a texture's pixels straight into its memory: height rows of `pitch` bytes, in the
  // backend's own byte order (KeepsBgra). False when it cannot; the memory is then left.
  using PixelFill = std::function<bool(uint8_t* rows, int pitch)>;
  // True when textures keep their pixels as bytes B, G, R, A: pixels already in that order
  // (kept art) are copied into a texture as they are, not converted.
  virtual bool KeepsBgra() const { return false; }
  // As CreateTextureOnUse, the pixels written by `fill` into the texture's memory when first
  // drawn (a copy, no picture in between); `pixels` gives them where `fill` fails or where the
  // backend does not keep BGRA.
  virtual std::shared_ptr<Texture> CreateFilledTextureOnUse(int width, int height, PixelFill fill,
                                                            std::function<PixelImage()> pixels) {
    (void)fill;
    return CreateTextureOnUse(width, height, std::move(pixels));
  }
  // The part of `region` of `texture` whose every pixel is fully opaque, in texture pixels: what
  // a picture drawn there hides of everything beneath it. Empty where the backend cannot tell.
  virtual RectI OpaqueInside(const Texture* texture, const RectI& region) const {
    (void)texture;
    (void)region;
    return {};
  }
  // False on backends that never show pixels (headless): art and text then skip drawing and
  // hand CreateTexture an image with its size only (rgba null).
  virtual bool NeedsPixels() const { return true; }

  virtual void BeginFrame(Color clear) = 0;
  // Targets that still hold the last frame when the next one starts can repaint only parts
  // of it: BeginPartialFrame starts such a frame without clearing anything, and FillClip
  // paints the current clip area with an opaque colour before what lies there is drawn again.
  virtual bool KeepsFrame() const { return false; }
  virtual void BeginPartialFrame() {}
  virtual void FillClip(Color color) { (void)color; }
  // Targets that keep their frame may also keep a copy of one part-way (everything beneath a
  // layer that animates): KeepBase copies what is drawn so far, and RestoreBase paints the
  // current clip from that copy, in place of FillClip and the calls beneath. False: no copy.
  virtual bool KeepBase() { return false; }
  virtual void RestoreBase() {}
  // Output pixels per target unit (the window's scale of the design size); where a drawn
  // edge may land is known to within half an output pixel.
  virtual float OutputPixelsPerUnit() const { return 1; }
  // Frames begun on this target, whoever drew them: a drawer that repaints only what changed
  // sees from it that someone else drew in between.
  uint64_t FramesBegun() const { return framesBegun_; }
  // Draws a region of a texture onto four screen corners (top-left, top-right,
  // bottom-right, bottom-left), tinted; a null texture draws a flat tinted quad.
  virtual void DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                        Color tint) = 0;
  // Draws a list of triangles (count a multiple of 3), e.g. a radial fill; a null texture
  // draws flat colours.
  virtual void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    (void)texture;
    (void)vertices;
    (void)count;
  }
  // Axis-aligned clipping in target pixels; clips nest by intersection.
  virtual void PushClip(const RectI& rect) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;

  // Writes the last finished frame as a PNG; false when the backend cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;

 protected:
  void CountFrame() { ++framesBegun_; }

 private:
  uint64_t framesBegun_ = 0;
};
