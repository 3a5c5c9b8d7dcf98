#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

// One draw call of a frame, kept as data: what was drawn, under which clip, and the target
// area it can touch.
struct DrawCommand {
  enum class Kind : uint8_t { Quad, Triangles };
  Kind kind = Kind::Quad;
  const Texture* texture = nullptr;  // valid only while the frame that recorded it is drawn
  uint64_t textureSerial = 0;        // what compares across frames
  RectI region;
  Point corners[4];
  Color tint;
  uint32_t firstVertex = 0;  // triangles: their vertices in the list's vertex pool
  uint32_t vertexCount = 0;
  bool clipped = false;
  RectI clip;
  RectI bounds;  // target pixels the call can change, clip applied; conservative
};

// A frame's draw calls, recorded instead of drawn: the draw pass renders into this, which
// hands texture creation and the target's size through to the real target. Two recorded
// frames tell which areas differ; replaying draws the frame, whole or inside given areas.
class DrawList : public Renderer {
 public:
  // Starts a new recording for `target`.
  void Begin(Renderer& target);

  int TargetWidth() const override { return target_->TargetWidth(); }
  int TargetHeight() const override { return target_->TargetHeight(); }
  std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override {
    return target_->CreateTexture(image);
  }
  std::shared_ptr<Texture> CreateTextureOnUse(int width, int height,
                                              std::function<PixelImage()> pixels) override {
    return target_->CreateTextureOnUse(width, height, std::move(pixels));
  }
  bool KeepsBgra() const override { return target_->KeepsBgra(); }
  std::shared_ptr<Texture> CreateFilledTextureOnUse(int width, int height, PixelFill fill,
                                                    std::function<PixelImage()> pixels) override {
    return target_->CreateFilledTextureOnUse(width, height, std::move(fill), std::move(pixels));
  }
  bool NeedsPixels() const override { return target_->NeedsPixels(); }
  RectI OpaqueInside(const Texture* texture, const RectI& region) const override {
    return target_->OpaqueInside(texture, region);
  }
  void BeginFrame(Color clear) override { (void)clear; }
  void DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                Color tint) override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
  void PushClip(const RectI& rect) override;
  void PopClip() override;
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

  const std::vector<DrawCommand>& Commands() const { return commands_; }

  // True when the two calls draw the same pixels wherever they are drawn.
  static bool Same(const DrawList& a, const DrawCommand& ca, const DrawList& b,
                   const DrawCommand& cb);
  // True when this frame looks exactly like `other`.
  bool SameAs(const DrawList& other) const;
  // How many leading calls of this frame and `other` are the same.
  size_t SamePrefix(const DrawList& other) const;
  // Target areas where this frame may look different from `previous`; appended to `areas`.
  void ChangedAreas(const DrawList& previous, std::vector<RectI>& areas) const;
  // Drops the areas that lie wholly under an opaque picture drawn alike at the top of both
  // frames, above every change (a dialog over an animated view): nothing in them can differ.
  // Only where target units are output pixels: scaled, clipped edges round in ways the areas
  // do not follow exactly.
  void DropHidden(const DrawList& previous, std::vector<RectI>& areas) const;
  // Draws the calls from `from` up to `to` onto `target` (inside a frame it began); with
  // `area`, only what reaches into it, clipped to it.
  void Replay(Renderer& target, const RectI* area = nullptr, size_t from = 0,
              size_t to = SIZE_MAX) const;

 private:
  RectI Bounds(const Point* points, int count) const;
  void Add(DrawCommand command, const RectI& bounds);
  // Target pixels the call surely paints opaque, whatever lies beneath; empty when none.
  RectI Cover(const DrawCommand& c) const;

  Renderer* target_ = nullptr;
  float margin_ = 1;      // target units a drawn edge may stray from its corner
  bool unscaled_ = true;  // target units are output pixels
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::vector<RectI> clips_;
  std::vector<Point> points_;  // scratch for the bounds of triangles
};
