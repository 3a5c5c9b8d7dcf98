/*
 * Stands in for a real renderer: drawing calls are stored or counted, and nothing reaches a
 * screen. A test runs one frame and then reads the lists, which last until the next BeginFrame.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

// A renderer that remembers what it was asked to draw (for draw pass tests).
class RecordingRenderer : public Renderer {
 public:
  struct Quad {
    // Not owned, so the texture has to outlive any test code that reads through it.
    const Texture* texture;
    RectI region;
    Point corners[4];
    Color tint;
    int clipDepth;
  };
  RecordingRenderer(int w = 750, int h = 1334) : w_(w), h_(h) {}
  int TargetWidth() const override { return w_; }
  int TargetHeight() const override { return h_; }
  bool NeedsPixels() const override { return false; }
  std::shared_ptr<Texture> CreateTexture(const PixelImage&) override { return nullptr; }
  void BeginFrame(Color) override {
    quads.clear();
    triangles = 0;
    clips.clear();
  }
  void DrawQuad(const Texture* t, const RectI& region, const Point corners[4],
                Color tint) override {
    // An array parameter is really a pointer, so the four corners are copied one by one. depth_
    // records how many clips were open at this moment.
    Quad q{t, region, {corners[0], corners[1], corners[2], corners[3]}, tint, depth_};
    quads.push_back(q);
  }
  // `count` is in vertices: 6 add two triangles.
  void DrawTriangles(const Texture*, const Vertex*, int count) override { triangles += count / 3; }
  void PushClip(const RectI& r) override {
    // The list keeps each clip after PopClip; the depth alone goes down again.
    clips.push_back(r);
    ++depth_;
  }
  void PopClip() override { --depth_; }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

  std::vector<Quad> quads;
  std::vector<RectI> clips;
  int triangles = 0;

 private:
  int w_, h_;
  int depth_ = 0;
};
