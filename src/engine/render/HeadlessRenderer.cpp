/*
 * Counts draw calls in place of drawing: quads add up between BeginFrame and EndFrame, which keeps
 * the total for reading.
 */
#include "engine/render/HeadlessRenderer.h"

std::shared_ptr<Texture> HeadlessRenderer::CreateTexture(const PixelImage& image) {
  // An empty image gives null and is not counted.
  if (image.width <= 0 || image.height <= 0) return nullptr;
  ++texturesCreated_;
  return std::make_shared<SizedTexture>(image.width, image.height);
}

void HeadlessRenderer::BeginFrame(Color) {
  CountFrame();
  quads_ = 0;
  clipDepth_ = 0;
}

void HeadlessRenderer::DrawQuad(const Texture*, const RectI&, const Point*, Color) { ++quads_; }

void HeadlessRenderer::DrawTriangles(const Texture*, const Vertex*, int count) {
  // Two triangles, six vertices, count as one quad, so 18 vertices add 3.
  quads_ += count / 6;
}

void HeadlessRenderer::PushClip(const RectI&) { ++clipDepth_; }

void HeadlessRenderer::PopClip() {
  // An unmatched pop leaves the depth at zero.
  if (clipDepth_ > 0) --clipDepth_;
}

void HeadlessRenderer::EndFrame() {
  ++frames_;
  quadsLastFrame_ = quads_;
}

bool HeadlessRenderer::SaveScreenshot(const std::string&) { return false; }
