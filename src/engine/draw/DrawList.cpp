#include "engine/draw/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {

RectI Intersect(const RectI& a, const RectI& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Empty(const RectI& r) { return r.w <= 0 || r.h <= 0; }

bool Overlaps(const RectI& a, const RectI& b) { return !Empty(Intersect(a, b)); }

bool SameRect(const RectI& a, const RectI& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SamePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// How far ahead the alignment of two frames looks for a call that matches again after
// calls were added or removed.
constexpr size_t kLookAhead = 16;

}  // namespace

void DrawList::Begin(Renderer& target) {
  target_ = &target;
  const float ppu = target.OutputPixelsPerUnit();
  margin_ = 1 + (ppu > 0 ? 0.5f / ppu : 1);
  unscaled_ = ppu == 1;
  commands_.clear();
  vertices_.clear();
  clips_.clear();
}

RectI DrawList::Bounds(const Point* points, int count) const {
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y);
    y1 = std::max(y1, points[i].y);
  }
  // Far off-screen coordinates are clamped before they meet int.
  auto lo = [&](float v) {
    return static_cast<int>(std::floor(std::clamp(v - margin_, -1e7f, 1e7f)));
  };
  auto hi = [&](float v) {
    return static_cast<int>(std::ceil(std::clamp(v + margin_, -1e7f, 1e7f)));
  };
  RectI r{lo(x0), lo(y0), 0, 0};
  r.w = hi(x1) - r.x;
  r.h = hi(y1) - r.y;
  return r;
}

void DrawList::Add(DrawCommand command, const RectI& bounds) {
  RectI b = Intersect(bounds, RectI{0, 0, TargetWidth(), TargetHeight()});
  if (!clips_.empty()) {
    command.clipped = true;
    command.clip = clips_.back();
    b = Intersect(b, command.clip);
  }
  if (Empty(b)) return;  // changes no pixel of the target
  command.bounds = b;
  commands_.push_back(command);
}

void DrawList::DrawQuad(const Texture* texture, const RectI& region, const Point corners[4],
                        Color tint) {
  if (tint.a == 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Quad;
  c.texture = texture;
  c.textureSerial = texture ? texture->Serial() : 0;
  if (texture) c.region = region;
  for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
  c.tint = tint;
  Add(c, Bounds(corners, 4));
}

void DrawList::DrawTriangles(const Texture* texture, const Vertex* vertices, int count) {
  count -= count % 3;
  if (count <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Triangles;
  c.texture = texture;
  c.textureSerial = texture ? texture->Serial() : 0;
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(count);
  points_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) points_[static_cast<size_t>(i)] = vertices[i].position;
  const size_t before = commands_.size();
  Add(c, Bounds(points_.data(), count));
  if (commands_.size() > before) vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void DrawList::PushClip(const RectI& rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool DrawList::Same(const DrawList& a, const DrawCommand& ca, const DrawList& b,
                    const DrawCommand& cb) {
  if (ca.kind != cb.kind || ca.textureSerial != cb.textureSerial || ca.clipped != cb.clipped)
    return false;
  if (ca.clipped && !SameRect(ca.clip, cb.clip)) return false;
  if (ca.kind == DrawCommand::Kind::Quad) {
    if (!SameRect(ca.region, cb.region) || !SameColor(ca.tint, cb.tint)) return false;
    for (int i = 0; i < 4; ++i)
      if (!SamePoint(ca.corners[i], cb.corners[i])) return false;
    return true;
  }
  if (ca.vertexCount != cb.vertexCount) return false;
  for (uint32_t i = 0; i < ca.vertexCount; ++i) {
    const Vertex& va = a.vertices_[ca.firstVertex + i];
    const Vertex& vb = b.vertices_[cb.firstVertex + i];
    if (!SamePoint(va.position, vb.position) || !SamePoint(va.uv, vb.uv) ||
        !SameColor(va.color, vb.color))
      return false;
  }
  return true;
}

// The two frames are aligned in order: calls that match are drawn alike in both, the rest
// (changed, added, removed) mark their areas in the old frame and the new. A pixel outside
// every marked area meets the same calls in the same order in both frames, so it is unchanged.
void DrawList::ChangedAreas(const DrawList& previous, std::vector<RectI>& areas) const {
  const auto& before = previous.commands_;
  const auto& now = commands_;
  if (before.size() == now.size()) {
    // The same number of calls (things moved or changed, none came or went): call i of one
    // frame against call i of the other is an alignment too, and the cheapest.
    for (size_t k = 0; k < now.size(); ++k) {
      if (Same(previous, before[k], *this, now[k])) continue;
      areas.push_back(before[k].bounds);
      areas.push_back(now[k].bounds);
    }
    return;
  }
  size_t i = 0, j = 0;
  while (i < before.size() && j < now.size()) {
    if (Same(previous, before[i], *this, now[j])) {
      ++i;
      ++j;
      continue;
    }
    // Calls removed from the old frame, or added to the new one, before the two meet again.
    size_t removed = 0, added = 0;
    for (size_t k = 1; k <= kLookAhead && !removed && !added; ++k) {
      if (i + k < before.size() && Same(previous, before[i + k], *this, now[j])) removed = k;
      if (j + k < now.size() && Same(previous, before[i], *this, now[j + k])) added = k;
    }
    if (removed) {
      for (size_t k = 0; k < removed; ++k) areas.push_back(before[i + k].bounds);
      i += removed;
    } else if (added) {
      for (size_t k = 0; k < added; ++k) areas.push_back(now[j + k].bounds);
      j += added;
    } else {
      areas.push_back(before[i++].bounds);
      areas.push_back(now[j++].bounds);
    }
  }
  for (; i < before.size(); ++i) areas.push_back(before[i].bounds);
  for (; j < now.size(); ++j) areas.push_back(now[j].bounds);
}

RectI DrawList::Cover(const DrawCommand& c) const {
  if (c.kind != DrawCommand::Kind::Quad || c.tint.a != 255) return {};
  const Point* p = c.corners;
  // Axis-aligned and not mirrored: top-left, top-right, bottom-right, bottom-left.
  if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x ||
      p[1].x <= p[0].x || p[3].y <= p[0].y)
    return {};
  RectI inner{0, 0, 1, 1};
  float units = p[1].x - p[0].x, texels = 1;  // flat quads: opaque throughout
  float unitsY = p[3].y - p[0].y, texelsY = 1;
  if (c.texture) {
    inner = target_->OpaqueInside(c.texture, c.region);
    if (inner.w <= 0 || inner.h <= 0) return {};
    inner.x -= c.region.x;
    inner.y -= c.region.y;
    texels = static_cast<float>(c.region.w);
    texelsY = static_cast<float>(c.region.h);
  }
  // Filtered scaling blends a texel's neighbours in, and drawn edges move by rounding: a
  // texel and the margin inside each edge are left out.
  const float fx = units / texels, fy = unitsY / texelsY;
  const float shrinkX = (c.texture ? fx : 0) + 2 * margin_;
  const float shrinkY = (c.texture ? fy : 0) + 2 * margin_;
  const float x0 = p[0].x + inner.x * fx + shrinkX,
              x1 = p[0].x + (inner.x + inner.w) * fx - shrinkX;
  const float y0 = p[0].y + inner.y * fy + shrinkY,
              y1 = p[0].y + (inner.y + inner.h) * fy - shrinkY;
  if (x1 <= x0 || y1 <= y0) return {};
  auto in = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f))); };
  auto out = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e7f, 1e7f))); };
  RectI r{in(x0), in(y0), 0, 0};
  r.w = out(x1) - r.x;
  r.h = out(y1) - r.y;
  if (c.clipped) r = Intersect(r, c.clip);
  return Empty(r) ? RectI{} : r;
}

void DrawList::DropHidden(const DrawList& previous, std::vector<RectI>& areas) const {
  if (!unscaled_) return;
  const auto& now = commands_;
  const auto& before = previous.commands_;
  size_t top = 0;  // calls at the end of both frames that are the same
  while (top < now.size() && top < before.size() &&
         Same(*this, now[now.size() - 1 - top], previous, before[before.size() - 1 - top]))
    ++top;
  for (size_t k = now.size() - top; k < now.size() && !areas.empty(); ++k) {
    const RectI cover = Cover(now[k]);
    if (Empty(cover)) continue;
    std::erase_if(areas, [&](const RectI& a) {
      return a.x >= cover.x && a.y >= cover.y && a.x + a.w <= cover.x + cover.w &&
             a.y + a.h <= cover.y + cover.h;
    });
  }
}

bool DrawList::SameAs(const DrawList& other) const {
  if (commands_.size() != other.commands_.size()) return false;
  for (size_t k = 0; k < commands_.size(); ++k)
    if (!Same(*this, commands_[k], other, other.commands_[k])) return false;
  return true;
}

size_t DrawList::SamePrefix(const DrawList& other) const {
  const size_t n = std::min(commands_.size(), other.commands_.size());
  size_t k = 0;
  while (k < n && Same(*this, commands_[k], other, other.commands_[k])) ++k;
  return k;
}

void DrawList::Replay(Renderer& target, const RectI* area, size_t from, size_t to) const {
  bool pushed = false;
  RectI current;
  to = std::min(to, commands_.size());
  for (size_t k = from; k < to; ++k) {
    const DrawCommand& c = commands_[k];
    if (area && !Overlaps(c.bounds, *area)) continue;
    // Keep one clip pushed across neighbouring calls that share it.
    if (pushed && (!c.clipped || !SameRect(c.clip, current))) {
      target.PopClip();
      pushed = false;
    }
    if (c.clipped && !pushed) {
      target.PushClip(c.clip);
      current = c.clip;
      pushed = true;
    }
    if (c.kind == DrawCommand::Kind::Quad) {
      target.DrawQuad(c.texture, c.region, c.corners, c.tint);
    } else {
      target.DrawTriangles(c.texture, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount));
    }
  }
  if (pushed) target.PopClip();
}
