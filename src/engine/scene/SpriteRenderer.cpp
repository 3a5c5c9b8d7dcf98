/*
 * Keeps a copy of a sprite with the atlas and name it came from, and hands it to the draw context
 * as a rectangle around the pivot. The hasSprite_ flag decides whether Draw does anything.
 */
#include "engine/scene/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/art/SpriteLibrary.h"

void SpriteRenderer::SetSprite(const std::string& atlas, const std::string& name) {
  atlas_ = atlas;
  name_ = name;
  // The names are stored even without a library, so a clone can still be given them.
  if (SpriteLibrary* lib = SpriteLibrary::Instance()) {
    sprite_ = lib->Find(atlas, name);
    hasSprite_ = true;
  } else {
    sprite_ = Sprite{};
    hasSprite_ = false;
  }
}

void SpriteRenderer::SetSprite(const Sprite& sprite, std::string atlas, std::string name) {
  sprite_ = sprite;
  hasSprite_ = true;
  atlas_ = std::move(atlas);
  name_ = std::move(name);
}

void SpriteRenderer::ClearSprite() {
  sprite_ = Sprite{};
  hasSprite_ = false;
  atlas_.clear();
  name_.clear();
}

void SpriteRenderer::SetAlpha(float alpha) {
  // Clamping first keeps the cast within 0–255; 0.5 gives 127.5, which rounds to 128.
  color.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255));
}

RectF SpriteRenderer::LocalBounds() const {
  Vector2 s = size;
  // One side at or below 0 switches both to the native size: 200 by 100 sprite units at 100 per
  // unit give 2 by 1, and a centred pivot then puts the corner at (-1, -0.5).
  if (s.x <= 0 || s.y <= 0) s = {sprite_.width / pixelsPerUnit, sprite_.height / pixelsPerUnit};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!hasSprite_) return;
  context.DrawSprite(&sprite_, LocalBounds(), color, {0, 0, 1, 1}, flipX, flipY);
}
