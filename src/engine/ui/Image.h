#pragma once

#include <string>

#include "engine/ui/Graphic.h"

// A picture stretched over its node's rectangle: a sprite by atlas and name (none: a flat
// tinted rectangle), tinted by `color`. Filled images show part of the picture (fillAmount
// 0–1) horizontally, vertically or as a clock-wise sweep from the top. A sprite with a
// nine-slice border (its own, or `border` here) keeps its edges unstretched.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 bottom, 1 top;
  // radial: 0 from the top, 1 right, 2 bottom, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Nine-slice border: left, bottom, right, top, in the sprite's design units (the order of
  // Sprite::border); all 0 uses the sprite's own border.
  float border[4] = {0, 0, 0, 0};

  // Looks the sprite up in the sprite library (a missing one shows the placeholder and is
  // logged there). Without a library only the names are kept.
  void SetSprite(const std::string& atlas, const std::string& name);
  // "atlas/name".
  void SetSprite(const std::string& atlasAndName);
  void SetSprite(const Sprite& sprite, std::string atlas = {}, std::string name = {});
  void ClearSprite();
  bool HasSprite() const { return hasSprite_; }
  const Sprite* GetSprite() const { return hasSprite_ ? &sprite_ : nullptr; }
  const std::string& SpriteAtlas() const { return atlas_; }
  const std::string& SpriteName() const { return name_; }

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Sizes the node to the sprite's native size.
  void SetNativeSize();

  void Draw(DrawContext& context) override;

 private:
  void DrawFilled(DrawContext& context, const RectF& rect);
  void DrawSliced(DrawContext& context, const RectF& rect);

  Sprite sprite_;
  bool hasSprite_ = false;
  std::string atlas_;
  std::string name_;
  float fillAmount_ = 1;
};
