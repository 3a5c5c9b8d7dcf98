#pragma once

#include "engine/draw/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Fadable.h"

// Base of what an interface node shows (pictures, texts): a colour and whether it takes
// pointer hits (raycastTarget). A graphic is hit inside its node's rectangle.
class Graphic : public Behaviour, public Fadable, public Drawable {
 public:
  Graphic() { SetRoles(kDrawable | kRaycast); }

  Color color{255, 255, 255, 255};
  bool raycastTarget = true;

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float GetAlpha() const override { return color.a / 255.f; }
  void SetAlpha(float alpha) override;

  // True when `world` (a world-space point) lies on this graphic.
  virtual bool HitTest(Vector2 world) const;
};
