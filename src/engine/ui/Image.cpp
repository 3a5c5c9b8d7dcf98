/*
 * Draws a sprite, or a plain coloured shape without one, into its node's rectangle. Draw first
 * fits the rectangle to the sprite's proportions if asked, then passes it to DrawSliced or
 * DrawFilled. Simple and Sliced share one path, which falls back to a single quad when there are
 * no borders to keep. Throughout, y runs up while the texture's v runs down, so vertical
 * coordinates are flipped.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/art/SpriteLibrary.h"
#include "engine/scene/Node.h"

void Image::SetSprite(const std::string& atlas, const std::string& name) {
  atlas_ = atlas;
  name_ = name;
  // The names are kept even without a library, but the image then counts as having no sprite.
  if (SpriteLibrary* lib = SpriteLibrary::Instance()) {
    sprite_ = lib->Find(atlas, name);
    hasSprite_ = true;
  } else {
    sprite_ = Sprite{};
    hasSprite_ = false;
  }
}

void Image::SetSprite(const std::string& atlasAndName) {
  // Splits at the first slash only: "a/b/c" gives atlas "a" and name "b/c". With no slash the
  // atlas is empty.
  size_t slash = atlasAndName.find('/');
  if (slash == std::string::npos) {
    SetSprite(std::string(), atlasAndName);
  } else {
    SetSprite(atlasAndName.substr(0, slash), atlasAndName.substr(slash + 1));
  }
}

void Image::SetSprite(const Sprite& sprite, std::string atlas, std::string name) {
  sprite_ = sprite;
  hasSprite_ = true;
  atlas_ = std::move(atlas);
  name_ = std::move(name);
}

void Image::ClearSprite() {
  sprite_ = Sprite{};
  hasSprite_ = false;
  atlas_.clear();
  name_.clear();
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Image::SetNativeSize() {
  if (!hasSprite_ || !GetNode()) return;
  GetNode()->SetSize({sprite_.width, sprite_.height});
}

void Image::Draw(DrawContext& context) {
  Node* n = GetNode();
  RectF rect = n->LocalRect();
  if (preserveAspect && hasSprite_ && sprite_.width > 0 && sprite_.height > 0) {
    // The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle gets s = 2
    // and is drawn 200 by 100, centred.
    float s = std::min(rect.width / sprite_.width, rect.height / sprite_.height);
    Vector2 size{sprite_.width * s, sprite_.height * s};
    Vector2 c = rect.Center();
    rect = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  }
  switch (type) {
    case Type::Simple:
    case Type::Sliced:
      DrawSliced(context, rect);
      break;
    case Type::Filled:
      DrawFilled(context, rect);
      break;
  }
}

void Image::DrawFilled(DrawContext& context, const RectF& r) {
  const Sprite* sprite = hasSprite_ ? &sprite_ : nullptr;
  float f = fillAmount_;
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    // The rectangle and its uv are cut by the same fraction, so the picture is uncovered, not
    // squeezed. Origin 1 keeps the right part.
    RectF part = fillOrigin == 1 ? RectF{r.x + r.width * (1 - f), r.y, r.width * f, r.height}
                                 : RectF{r.x, r.y, r.width * f, r.height};
    RectF uv = fillOrigin == 1 ? RectF{1 - f, 0, f, 1} : RectF{0, 0, f, 1};
    context.DrawSprite(sprite, part, color, uv);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    RectF part = fillOrigin == 1 ? RectF{r.x, r.y + r.height * (1 - f), r.width, r.height * f}
                                 : RectF{r.x, r.y, r.width, r.height * f};
    // With f = 0.25 from the bottom, v covers 0.75 to 1, the lowest quarter of the picture.
    RectF uv = fillOrigin == 1 ? RectF{0, 0, 1, f} : RectF{0, 1 - f, 1, f};
    context.DrawSprite(sprite, part, color, uv);
    return;
  }
  if (f >= 1) {
    context.DrawSprite(sprite, r, color);
    return;
  }
  if (!context.IsVisible(r)) return;
  // A fan from the centre along the rectangle's edge, sweeping from the origin side.
  constexpr float kPi = 3.14159265358979f;
  // Origins 0 to 3 are top, right, bottom and left, as angles counted anticlockwise from the
  // right.
  const float startByOrigin[4] = {kPi / 2, 0, -kPi / 2, kPi};
  float start = startByOrigin[std::clamp(fillOrigin, 0, 3)];
  float sweep = f * 2 * kPi * (fillClockwise ? -1 : 1);
  Vector2 c = r.Center();
  float hw = r.width / 2, hh = r.height / 2;
  // Follows the ray at angle a until it meets the nearer of the vertical and horizontal sides. A
  // component close to zero gets a huge distance instead of a division, so the other side wins.
  auto edge = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
  // Angles where the sweep crosses a corner, in sweep order.
  float corner = std::atan2(hh, hw);
  std::vector<float> angles{start};
  float cornerAngles[4] = {corner, kPi - corner, -kPi + corner, -corner};
  std::vector<float> crossings;
  for (float ca : cornerAngles) {
    // The same corner is tried some turns away, because start + sweep can lie outside the range of
    // the corner angles. Dividing by the signed sweep gives the fraction travelled, so one test
    // serves both directions.
    for (int k = -2; k <= 2; ++k) {
      float a = ca + k * 2 * kPi;
      float rel = (a - start) / sweep;
      if (rel > 0 && rel < 1) crossings.push_back(a);
    }
  }
  std::sort(crossings.begin(), crossings.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.insert(angles.end(), crossings.begin(), crossings.end());
  angles.push_back(start + sweep);
  std::vector<DrawContext::LocalVertex> verts;
  // One triangle per neighbouring pair of angles. In a square filled a quarter clockwise from the
  // top, the angles are 90, 45 and 0 degrees: two triangles that meet at the corner, where a
  // single one would cut it off.
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = edge(angles[i]), b = edge(angles[i + 1]);
    verts.push_back({c, uvOf(c)});
    verts.push_back({a, uvOf(a)});
    verts.push_back({b, uvOf(b)});
  }
  context.DrawLocalTriangles(sprite, verts, color);
}

void Image::DrawSliced(DrawContext& context, const RectF& r) {
  const Sprite* sprite = hasSprite_ ? &sprite_ : nullptr;
  if (!sprite || sprite_.width <= 0 || sprite_.height <= 0) {
    context.DrawSprite(sprite, r, color);
    return;
  }
  const float* edge = border;
  // The image's own border wins; the sprite's is used when all four are zero.
  if (edge[0] == 0 && edge[1] == 0 && edge[2] == 0 && edge[3] == 0) edge = sprite_.border;
  float l = edge[0], b = edge[1], rt = edge[2], t = edge[3];
  bool nativeSize =
      std::fabs(r.width - sprite_.width) < 0.5f && std::fabs(r.height - sprite_.height) < 0.5f;
  // Near its native size the sprite needs no stretching, so one quad does.
  if ((l == 0 && t == 0 && rt == 0 && b == 0) || nativeSize) {
    context.DrawSprite(sprite, r, color);
    return;
  }
  // Borders shrink together when the rectangle is smaller than they are.
  float sx = (l + rt) > r.width ? r.width / (l + rt) : 1;
  // Borders of 10 and 10 in a height of 10 are halved to 5 each, which leaves the middle row
  // empty.
  float sy = (b + t) > r.height ? r.height / (b + t) : 1;
  float xs[4] = {r.x, r.x + l * sx, r.XMax() - rt * sx, r.XMax()};
  float ys[4] = {r.y, r.y + b * sy, r.YMax() - t * sy, r.YMax()};
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
  float us[4] = {0, l / sprite_.width, 1 - rt / sprite_.width, 1};
  float vs[4] = {1, 1 - b / sprite_.height, t / sprite_.height, 0};  // v down, bottom first
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      RectF part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Skips cells without area, such as those of a zero border or a collapsed middle.
      if (part.width <= 0 || part.height <= 0) continue;
      // vs falls as j rises, so the cell's top edge is vs[j + 1] and the height comes out
      // positive.
      RectF uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      context.DrawSprite(sprite, part, color, uv);
    }
  }
}
