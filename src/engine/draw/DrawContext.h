#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Vector.h"

class Camera;

// What a drawable component sees while the draw pass visits its node: the mapping from the
// node's local space to target pixels, the opacity of the canvas groups above it and the
// current clip. Helpers turn local rectangles into Renderer calls and skip what is off screen.
class DrawContext {
 public:
  DrawContext(Renderer& renderer, const Camera& camera);

  Renderer& GetRenderer() { return renderer_; }
  const Camera& GetCamera() const { return camera_; }

  // Local space of the node being drawn → target pixels (y down).
  const Affine2D& LocalToTarget() const { return localToTarget_; }
  float Alpha() const { return alpha_; }
  // Visible area in target pixels (the screen, narrowed by clips).
  const RectF& Clip() const { return clip_; }

  // Draws `sprite` (null: a flat quad) onto the local rectangle. `uv` picks part of the
  // sprite (0..1, origin top-left, v down). The tint's alpha is multiplied by Alpha().
  void DrawSprite(const Sprite* sprite, const RectF& local, Color tint,
                  const RectF& uv = {0, 0, 1, 1}, bool flipX = false, bool flipY = false);
  // Triangles given in local space with uv of the sprite (0..1, origin top-left).
  struct LocalVertex {
    Vector2 position;
    Vector2 uv;
  };
  void DrawLocalTriangles(const Sprite* sprite, const std::vector<LocalVertex>& vertices,
                          Color tint);
  // True when the local rectangle lands (partly) inside the clip.
  bool IsVisible(const RectF& local) const;
  // The local rectangle's bounding box in target pixels.
  RectF TargetBounds(const RectF& local) const;

  int QuadsDrawn() const { return quads_; }
  int QuadsCulled() const { return culled_; }

  // Used by the draw pass.
  void SetNode(const Affine2D& worldMatrix, float alpha);
  void SetClip(const RectF& clip) { clip_ = clip; }
  Affine2D WorldToTarget() const { return worldToTarget_; }

 private:
  Renderer& renderer_;
  const Camera& camera_;
  Affine2D worldToTarget_;
  Affine2D localToTarget_;
  float alpha_ = 1;
  RectF clip_;
  int quads_ = 0;
  int culled_ = 0;
  std::vector<Vertex> scratch_;
};

// A component that draws itself when the draw pass reaches its node.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawContext& context) = 0;
  // Order among world pictures (higher draws later); interface elements use tree order.
  virtual int SortingOrder() const { return 0; }
};
