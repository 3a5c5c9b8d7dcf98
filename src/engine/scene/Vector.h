/*
 * Supplies the vector, rectangle and 2D transform arithmetic for placing things. The types are
 * plain values without shared state: operations return new values, apart from the compound
 * assignments, which change the left side. A local point reaches its parent's space through
 * Affine2D::Apply, transforms are chained with operator*, and Inverse leads back.
 */
#pragma once

#include <cmath>

// Small value types for positions in world units, interface units and screen pixels.
// All engine coordinates have y pointing up.

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares the floats exactly, with no tolerance, so results reached by different sums may
  // differ.
  constexpr bool operator==(const Vector2&) const = default;

  // Spares the square root; compare it with a squared distance.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t isn't clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vector2 doesn't turn into a Vector3 unnoticed.
  constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vector2 XY() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Axis-aligned rectangle: x, y are the lower-left corner.
struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  // Rectangles that merely touch at an edge or corner count as overlapping, in line with Contains.
  constexpr bool Overlaps(const RectF& o) const {
    return x <= o.XMax() && o.x <= XMax() && y <= o.YMax() && o.y <= YMax();
  }
  static RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    float x1 = std::fmin(a.XMax(), b.XMax()), y1 = std::fmin(a.YMax(), b.YMax());
    // Without the clamp, separate rectangles would give a negative size. Spans 0–2 and 5–6 give x0
    // = 5 and x1 = 2, so the width becomes 0.
    return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
  }
  constexpr bool operator==(const RectF&) const = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
  // (a, b) is where the x axis lands and (c, d) where the y axis lands; the defaults make the
  // identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates counter-clockwise, then moves. With t (5, 0), 90 degrees and s (2,
  // 1), the point (1, 0) goes to (2, 0), then (0, 2), then (5, 2).
  static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  // Leaves out the translation, as directions and distances have no position.
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // this * o: apply o first, then this.
  constexpr Affine2D operator*(const Affine2D& o) const {
    // The translation of o passes through this transform's axes before tx and ty are added.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    // A transform flattened to a line or point, such as one with a scale of 0, can't be undone.
    // This avoids dividing by its near-zero determinant and returns a transform that sends any
    // point to (-tx, -ty).
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, -tx, -ty};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone in the inverted axes: scale 2 with tx 6 gives scale 0.5 with tx -3, so 8
    // returns to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Rotation of the x axis, in degrees.
  float RotationDegrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
  Vector2 ScaleFactors() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    // The determinant carries the sign, so a mirror shows up as a negative y factor: a scale of
    // (-2, 3) reads back as (2, -3), with a half turn in RotationDegrees.
    return {sx, sx > 0 ? det / sx : 0.f};
  }
};
