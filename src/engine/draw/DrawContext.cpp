/*
 * Maps a node's local rectangles and triangles to target pixels and hands them to the renderer,
 * faded by the current opacity. The constructor fixes the world mapping and a clip covering the
 * target; SetNode then combines that mapping with one node's matrix, so it has to run before that
 * node is drawn or measured. Rectangles outside the clip are counted instead of drawn, while
 * triangles go through without that test.
 */
#include "engine/draw/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"

DrawContext::DrawContext(Renderer& renderer, const Camera& camera)
    : renderer_(renderer), camera_(camera) {
  float w = static_cast<float>(renderer.TargetWidth());
  float h = static_cast<float>(renderer.TargetHeight());
  // World → target pixels: the camera's mapping with y flipped for the target.
  float ppu = h / (2 * camera.OrthographicSize());
  Vector2 c = camera.Position();
  // With a height of 1080 and an orthographic size of 5, ppu is 108; a camera at y = 1 gives the
  // offset 540 + 108 = 648, so world y = 1 lands on 648 - 108 = 540, the middle row.
  worldToTarget_ = {ppu, 0, 0, -ppu, w / 2 - c.x * ppu, h / 2 + c.y * ppu};
  clip_ = {0, 0, w, h};
}

void DrawContext::SetNode(const Affine2D& worldMatrix, float alpha) {
  localToTarget_ = worldToTarget_ * worldMatrix;
  alpha_ = alpha;
}

RectF DrawContext::TargetBounds(const RectF& r) const {
  // All four corners are mapped because under rotation the extremes can come from different ones.
  Vector2 p[4] = {localToTarget_.Apply({r.x, r.y}), localToTarget_.Apply({r.XMax(), r.y}),
                  localToTarget_.Apply({r.XMax(), r.YMax()}),
                  localToTarget_.Apply({r.x, r.YMax()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawContext::IsVisible(const RectF& local) const {
  RectF b = TargetBounds(local);
  return b.width >= 0 && b.height >= 0 && b.Overlaps(clip_) && clip_.width > 0 && clip_.height > 0;
}

namespace {
Color Faded(Color c, float alpha) {
  float a = c.a * std::clamp(alpha, 0.f, 1.f);
  c.a = static_cast<uint8_t>(std::lround(a));
  return c;
}
}  // namespace

void DrawContext::DrawSprite(const Sprite* sprite, const RectF& r, Color tint, const RectF& uv,
                             bool flipX, bool flipY) {
  Color c = Faded(tint, alpha_);
  if (c.a == 0 || r.width == 0 || r.height == 0) return;
  if (!IsVisible(r)) {
    ++culled_;
    return;
  }
  float left = r.x, right = r.XMax(), top = r.YMax(), bottom = r.y;
  // Only the corners trade places; the region stays as it is, so the picture comes out mirrored.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  Vector2 tl = localToTarget_.Apply({left, top});
  Vector2 tr = localToTarget_.Apply({right, top});
  Vector2 br = localToTarget_.Apply({right, bottom});
  Vector2 bl = localToTarget_.Apply({left, bottom});
  Point corners[4] = {{tl.x, tl.y}, {tr.x, tr.y}, {br.x, br.y}, {bl.x, bl.y}};
  RectI region;
  const Texture* texture = nullptr;
  if (sprite && sprite->texture) {
    texture = sprite->texture.get();
    const RectI& s = sprite->region;
    // Each edge is rounded on its own so that neighbouring slices meet: in a sprite 10 wide, a
    // slice ending at 0.25 and one starting there both round 2.5 to 3.
    int x0 = s.x + static_cast<int>(std::lround(uv.x * s.w));
    int x1 = s.x + static_cast<int>(std::lround((uv.x + uv.width) * s.w));
    int y0 = s.y + static_cast<int>(std::lround(uv.y * s.h));
    int y1 = s.y + static_cast<int>(std::lround((uv.y + uv.height) * s.h));
    region = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  }
  renderer_.DrawQuad(texture, region, corners, c);
  ++quads_;
}

void DrawContext::DrawLocalTriangles(const Sprite* sprite, const std::vector<LocalVertex>& vertices,
                                     Color tint) {
  Color c = Faded(tint, alpha_);
  if (c.a == 0 || vertices.empty()) return;
  const Texture* texture = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  float tw = texture ? static_cast<float>(texture->Width()) : 1;
  float th = texture ? static_cast<float>(texture->Height()) : 1;
  scratch_.clear();
  for (auto& v : vertices) {
    Vector2 p = localToTarget_.Apply(v.position);
    Vertex out;
    out.position = {p.x, p.y};
    out.color = c;
    if (texture) {
      const RectI& s = sprite->region;
      // Turns a share of the sprite into a share of the texture: region x 64, width 32, u 0.5 and
      // a texture 256 wide give 80 / 256 = 0.3125.
      out.uv = {(s.x + v.uv.x * s.w) / tw, (s.y + v.uv.y * s.h) / th};
    }
    scratch_.push_back(out);
  }
  renderer_.DrawTriangles(texture, scratch_.data(), static_cast<int>(scratch_.size()));
  ++quads_;
}
