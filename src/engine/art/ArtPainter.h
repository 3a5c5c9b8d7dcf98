#pragma once

#include <vector>

#include "engine/render/Renderer.h"

// Anti-aliased vector shapes painted into RGBA images: what generated art is made of.

enum class ShapeKind { Rect, RoundRect, Circle, Ellipse, Ring, Triangle, Star, Diamond, Polygon };

struct ShapeDef {
  ShapeKind kind = ShapeKind::Rect;
  float x = 0, y = 0, w = 0, h = 0;  // bounding rectangle in pixels
  float radius = 0;                  // corner radius (round rect)
  float ringWidth = 4;               // ring
  float rotate = 0;                  // degrees, about the centre (triangle, star, polygon)
  int points = 5;                    // star points / polygon sides
  float innerRatio = 0.45f;          // star: inner radius ÷ outer radius
};

enum class GradientKind { None, Vertical, Horizontal, Radial };

struct PaintDef {
  Color fill{255, 255, 255, 255};
  Color fill2{255, 255, 255, 255};  // gradient end (bottom / right / rim)
  GradientKind gradient = GradientKind::None;
};

// Signed distance in pixels from (px, py) to the shape's edge: negative inside.
float ShapeDistance(const ShapeDef& shape, float px, float py);

// Paints the shape shrunk by `inset` pixels over what is in `image`.
void PaintShape(PixelImage& image, const ShapeDef& shape, const PaintDef& paint, float inset = 0);

// Paints only the band `width` pixels wide just inside the shape's edge.
void PaintOutline(PixelImage& image, const ShapeDef& shape, Color color, float width);

// A two-colour checkerboard of `cell`-pixel squares over the whole image.
void PaintChecker(PixelImage& image, Color a, Color b, int cell);
