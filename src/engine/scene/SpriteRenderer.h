#pragma once

#include <string>

#include "engine/draw/DrawContext.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Fadable.h"

// A picture in the world: drawn at its native size (100 sprite units per world unit) or at
// `size` world units, around `pivot`, tinted, optionally mirrored. World pictures draw in
// sortingOrder, then tree order, all before the interface.
class SpriteRenderer : public Behaviour, public Fadable, public Drawable {
 public:
  SpriteRenderer() { SetRoles(kDrawable); }

  Color color{255, 255, 255, 255};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  Vector2 pivot{0.5f, 0.5f};
  Vector2 size{0, 0};  // world units; 0: native size
  float pixelsPerUnit = 100;

  void SetSprite(const std::string& atlas, const std::string& name);
  void SetSprite(const Sprite& sprite, std::string atlas = {}, std::string name = {});
  void ClearSprite();
  const Sprite* GetSprite() const { return hasSprite_ ? &sprite_ : nullptr; }
  const std::string& SpriteAtlas() const { return atlas_; }
  const std::string& SpriteName() const { return name_; }
  // The drawn rectangle in local world units.
  RectF LocalBounds() const;

  float GetAlpha() const override { return color.a / 255.f; }
  void SetAlpha(float alpha) override;

  void Draw(DrawContext& context) override;
  int SortingOrder() const override { return sortingOrder; }

 private:
  Sprite sprite_;
  bool hasSprite_ = false;
  std::string atlas_;
  std::string name_;
};
