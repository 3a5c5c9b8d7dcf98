/*
 * Implements the renderer interface with a fixed target size and plain counters. Textures carry
 * just their dimensions, so code that measures them gets real numbers without any pixels being
 * stored. Counts can be read back after a frame to check what was drawn.
 */
#pragma once

#include <string>

#include "engine/render/Renderer.h"

// A texture that only knows its size.
class SizedTexture : public Texture {
 public:
  SizedTexture(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_;
  int height_;
};

// The backend of tests and servers: draws nothing, needs no display, counts what it was asked.
class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer(int width = 750, int height = 1334) : width_(width), height_(height) {}

  int TargetWidth() const override { return width_; }
  int TargetHeight() const override { return height_; }
  // CreateTexture reads only an image's width and height.
  bool NeedsPixels() const override { return false; }
  std::shared_ptr<Texture> CreateTexture(const PixelImage& image) override;
  void BeginFrame(Color clear) override;
  void DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                Color tint) override;
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
  void PushClip(const RectI& rect) override;
  void PopClip() override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  int FramesDrawn() const { return frames_; }
  int QuadsLastFrame() const { return quadsLastFrame_; }
  int TexturesCreated() const { return texturesCreated_; }
  int ClipDepth() const { return clipDepth_; }

 private:
  int width_;
  int height_;
  int frames_ = 0;
  // The frame in progress. Until EndFrame copies it, QuadsLastFrame still gives the previous
  // frame's total.
  int quads_ = 0;
  int quadsLastFrame_ = 0;
  int texturesCreated_ = 0;
  // Back at zero after a frame whose pushes and pops match; BeginFrame resets it.
  int clipDepth_ = 0;
};
