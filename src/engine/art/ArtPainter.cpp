/*
 * Paints antialiased shapes into an RGBA pixel image on the CPU. Each shape is reduced to a signed
 * distance, negative inside and zero on the edge; Paint turns the distance at a pixel's centre
 * into coverage, picks the fill or gradient colour and blends it with Over. Fills and outlines
 * share that path and differ only in the inset and band they pass. Coordinates are image pixels
 * with y pointing down.
 */
#include "engine/art/ArtPainter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

struct V2 {
  float x, y;
};

// Distance to a closed polygon, negative inside (even-odd rule).
float PolygonDistance(const std::vector<V2>& v, V2 p) {
  // Distances stay squared through the loop, with one root at the end. The polygon needs at least
  // one corner.
  float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    V2 e{v[j].x - v[i].x, v[j].y - v[i].y};
    V2 w{p.x - v[i].x, p.y - v[i].y};
    // Projects the point onto the edge and clamps to its ends, so beyond an end the corner itself
    // is the nearest spot.
    float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    V2 b{w.x - e.x * t, w.y - e.y * t};
    d = std::min(d, b.x * b.x + b.y * b.y);
    // Flips the sign for each edge crossed by a ray from p towards +x. One end is compared with >=
    // and the other with <, so a corner shared by two edges is not counted twice.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<V2> PolygonOf(const ShapeDef& s) {
  float cx = s.x + s.w / 2, cy = s.y + s.h / 2, rx = s.w / 2, ry = s.h / 2;
  std::vector<V2> v;
  auto add = [&](float angleDeg, float scale) {
    float a = (angleDeg + s.rotate - 90) * kPi / 180;  // 0° points up
    v.push_back({cx + std::cos(a) * rx * scale, cy + std::sin(a) * ry * scale});
  };
  switch (s.kind) {
    case ShapeKind::Triangle:
      // The general path puts corners on the inscribed ellipse, where an upright triangle would
      // reach only half way from the centre to the bottom.
      if (s.rotate == 0) {  // fills its rectangle: apex at the top middle
        v = {{cx, s.y}, {s.x + s.w, s.y + s.h}, {s.x, s.y + s.h}};
      } else {
        for (int i = 0; i < 3; ++i) add(i * 120.0f, 1);
      }
      break;
    case ShapeKind::Diamond:
      v = {{cx, s.y}, {s.x + s.w, cy}, {cx, s.y + s.h}, {s.x, cy}};
      break;
    case ShapeKind::Star: {
      // Outer and inner corners alternate: 5 points give 10 corners, 36 degrees apart.
      int n = std::max(3, s.points);
      for (int i = 0; i < n * 2; ++i) add(i * 180.0f / n, i % 2 ? s.innerRatio : 1);
      break;
    }
    default: {
      int n = std::max(3, s.points);
      for (int i = 0; i < n; ++i) add(i * 360.0f / n, 1);
      break;
    }
  }
  return v;
}

Color Lerp(Color a, Color b, float t) {
  // Pixels just outside the shape's rectangle give t below 0 or above 1; clamping gives them the
  // end colours.
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Blends with straight alpha, colours not multiplied by it. Opaque red at half coverage on a
// transparent pixel keeps red at 255 and sets alpha to 128. The early return also keeps the
// divisor `oa` above zero.
void Over(uint8_t* d, Color c, float coverage) {
  float sa = c.a / 255.0f * coverage;
  if (sa <= 0) return;
  float da = d[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](uint8_t s, uint8_t dc) {
    return static_cast<uint8_t>(
        std::clamp((s * sa + dc * da * (1 - sa)) / oa + 0.5f, 0.0f, 255.0f));
  };
  d[0] = mix(c.r, d[0]);
  d[1] = mix(c.g, d[1]);
  d[2] = mix(c.b, d[2]);
  d[3] = static_cast<uint8_t>(std::min(255.0f, oa * 255.0f + 0.5f));
}

}  // namespace

float ShapeDistance(const ShapeDef& s, float px, float py) {
  float cx = s.x + s.w / 2, cy = s.y + s.h / 2;
  float hx = s.w / 2, hy = s.h / 2;
  switch (s.kind) {
    case ShapeKind::Rect:
    case ShapeKind::RoundRect: {
      // The radius is capped at half the shorter side. The distance is taken to the box shrunk by
      // r, then r is subtracted, which rounds the corners: for a 100x40 box with radius 10, the
      // box corner lies about 4.1 outside.
      float r = s.kind == ShapeKind::Rect ? 0 : std::min({s.radius, hx, hy});
      float qx = std::fabs(px - cx) - (hx - r), qy = std::fabs(py - cy) - (hy - r);
      float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      return outside + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case ShapeKind::Circle:
    case ShapeKind::Ellipse:
    case ShapeKind::Ring: {
      float d;
      if (std::fabs(hx - hy) < 0.01f) {
        d = std::hypot(px - cx, py - cy) - hx;
      } else {
        // An approximation: k is 1 on the edge and is scaled by the shorter half axis. With half
        // axes 50 and 20, a point 10 past the long end gives k = 1.2 and a distance of 4.
        float k = std::hypot((px - cx) / hx, (py - cy) / hy);
        d = (k - 1) * std::min(hx, hy);
      }
      // The ring lies inward from the outer edge: with radius 50 and width 10, the distance is 0
      // at radii 50 and 40 and -5 midway.
      if (s.kind == ShapeKind::Ring) d = std::fabs(d + s.ringWidth / 2) - s.ringWidth / 2;
      return d;
    }
    default:
      return PolygonDistance(PolygonOf(s), {px, py});
  }
}

namespace {
void Paint(PixelImage& image, const ShapeDef& shape, const PaintDef& paint, float inset,
           float band) {
  if (!image.rgba) return;
  // One extra pixel on each side leaves room for the soft edge; the range is then clipped to the
  // image.
  int x0 = std::max(0, static_cast<int>(std::floor(shape.x - 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(shape.y - 1)));
  int x1 = std::min(image.width, static_cast<int>(std::ceil(shape.x + shape.w + 1)));
  int y1 = std::min(image.height, static_cast<int>(std::ceil(shape.y + shape.h + 1)));
  float cx = shape.x + shape.w / 2, cy = shape.y + shape.h / 2;
  float radial = std::max(1.0f, std::max(shape.w, shape.h) / 2);
  bool isPolygon = shape.kind == ShapeKind::Triangle || shape.kind == ShapeKind::Star ||
                   shape.kind == ShapeKind::Diamond || shape.kind == ShapeKind::Polygon;
  std::vector<V2> polygon;
  // Built once here, since ShapeDistance would rebuild the corners for every pixel.
  if (isPolygon) polygon = PolygonOf(shape);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d =
          (isPolygon ? PolygonDistance(polygon, {px, py}) : ShapeDistance(shape, px, py)) + inset;
      // An edge through the pixel's centre gives 0.5, and half a pixel inside gives 1. A positive
      // inset was added to d, so it shrinks the shape.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      // Removes the coverage of the same shape shrunk by `band`, leaving a strip along the inside
      // of the edge. For band 2, d = -1 stays fully covered and d = -2.5 drops to 0.
      if (band > 0) coverage -= std::clamp(0.5f - (d + band), 0.0f, 1.0f);
      if (coverage <= 0) continue;
      Color c = paint.fill;
      switch (paint.gradient) {
        case GradientKind::Vertical:
          c = Lerp(paint.fill, paint.fill2, (py - shape.y) / std::max(1.0f, shape.h));
          break;
        case GradientKind::Horizontal:
          c = Lerp(paint.fill, paint.fill2, (px - shape.x) / std::max(1.0f, shape.w));
          break;
        case GradientKind::Radial:
          c = Lerp(paint.fill, paint.fill2, std::hypot(px - cx, py - cy) / radial);
          break;
        case GradientKind::None:
          break;
      }
      Over(image.rgba.get() + (static_cast<size_t>(y) * image.width + x) * 4, c, coverage);
    }
  }
}

}  // namespace

void PaintShape(PixelImage& image, const ShapeDef& shape, const PaintDef& paint, float inset) {
  Paint(image, shape, paint, inset, 0);
}

// The line lies wholly inside the shape's edge, so it does not enlarge the shape.
void PaintOutline(PixelImage& image, const ShapeDef& shape, Color color, float width) {
  PaintDef paint;
  paint.fill = color;
  Paint(image, shape, paint, 0, std::max(0.0f, width));
}

void PaintChecker(PixelImage& image, Color a, Color b, int cell) {
  if (!image.rgba) return;
  cell = std::max(1, cell);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The parity of column plus row picks the colour: with cell 8, pixel (8, 0) gets b and (8,
      // 8) gets a. Translucent colours blend with what is already there.
      Color c = ((x / cell) + (y / cell)) % 2 ? b : a;
      Over(image.rgba.get() + (static_cast<size_t>(y) * image.width + x) * 4, c, 1);
    }
  }
}
