#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/DrawContext.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

// What a screenshot shows, for tests that assert the picture instead of only writing it: the
// picture itself (read from the software target or a PNG), where a node lands on it, and
// asserts such as "this node's rectangle holds its sprite's colours" or "this area is dimmed".
class ScreenPixels {
 public:
  // The last frame of a software target, or a PNG file (empty when it cannot be read).
  static ScreenPixels Of(const SdlRenderer& renderer) {
    return ScreenPixels(renderer.ReadPixels());
  }
  static ScreenPixels Load(const std::string& png) {
    PixelImage image;
    if (SDL_Surface* file = IMG_Load(png.c_str())) {
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ABGR8888, 0)) {
        image.width = rgba->w;
        image.height = rgba->h;
        image.rgba.reset(new uint8_t[static_cast<size_t>(rgba->w) * rgba->h * 4]);
        for (int y = 0; y < rgba->h; ++y)
          std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                      image.rgba.get() + static_cast<size_t>(y) * rgba->w * 4);
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(file);
    }
    return ScreenPixels(std::move(image));
  }

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  bool Empty() const { return !image_.rgba; }
  Color At(int x, int y) const {
    const uint8_t* p = image_.rgba.get() + (static_cast<size_t>(y) * image_.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // Two areas share at most `slack` pixels (a rounding) along either side: drawn apart.
  static bool Apart(const RectI& a, const RectI& b, int slack = 2) {
    const int across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return across <= slack || down <= slack;
  }

  // Where `node`'s rectangle lands on this picture of `renderer`'s target (clipped to it).
  RectI Where(const Node& node, Renderer& renderer, const Camera& camera) const {
    DrawContext context(renderer, camera);
    context.SetNode(node.WorldMatrix(), 1);
    RectF r = context.TargetBounds(node.LocalRect());
    const float sx = static_cast<float>(Width()) / static_cast<float>(renderer.TargetWidth());
    const float sy = static_cast<float>(Height()) / static_cast<float>(renderer.TargetHeight());
    int x0 = std::clamp(static_cast<int>(std::ceil(r.x * sx)), 0, Width());
    int y0 = std::clamp(static_cast<int>(std::ceil(r.y * sy)), 0, Height());
    int x1 = std::clamp(static_cast<int>(std::floor(r.XMax() * sx)), 0, Width());
    int y1 = std::clamp(static_cast<int>(std::floor(r.YMax() * sy)), 0, Height());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  // Mean brightness (0–255) of an area.
  double Brightness(const RectI& area) const {
    double sum = 0;
    int64_t count = 0;
    ForEach(area, [&](Color c) {
      sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      ++count;
    });
    return count ? sum / static_cast<double>(count) : 0;
  }

  // Share (0–1) of the area's pixels within `tolerance` of `colour` on every channel.
  double ShareOf(const RectI& area, Color colour, int tolerance = 24) const {
    return ShareOfAny(area, {colour}, tolerance);
  }
  // The same for pixels near any of `colours`.
  double ShareOfAny(const RectI& area, const std::vector<Color>& colours,
                    int tolerance = 24) const {
    int64_t hits = 0, count = 0;
    ForEach(area, [&](Color c) {
      ++count;
      for (const Color& want : colours) {
        if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
            std::abs(c.b - want.b) <= tolerance) {
          ++hits;
          break;
        }
      }
    });
    return count ? static_cast<double>(hits) / static_cast<double>(count) : 0;
  }

 private:
  explicit ScreenPixels(PixelImage image) : image_(std::move(image)) {}
  template <class Visit>
  void ForEach(const RectI& area, Visit visit) const {
    if (Empty()) return;
    for (int y = std::max(0, area.y); y < std::min(Height(), area.y + area.h); ++y)
      for (int x = std::max(0, area.x); x < std::min(Width(), area.x + area.w); ++x)
        visit(At(x, y));
  }

  PixelImage image_;
};

// The first active node called `name` below `root` (depth first), or null: dialogs land in
// whichever layer the frame picks, so tests find their parts by name.
inline Node* FindActive(Node* root, const std::string& name) {
  if (!root || !root->ActiveInHierarchy()) return nullptr;
  if (root->Name() == name) return root;
  for (int i = 0; i < root->ChildCount(); ++i)
    if (Node* found = FindActive(root->Child(i), name)) return found;
  return nullptr;
}

// The commonest opaque colours of an image's sprite, tinted by the image's colour (quantised
// to steps of 8 so shades of one hue count together), most common first. Needs the software
// target's textures.
inline std::vector<Color> SpriteColours(const Image& image, size_t count = 8) {
  const Sprite* sprite = image.GetSprite();
  auto* texture = sprite ? dynamic_cast<const SdlTexture*>(sprite->texture.get()) : nullptr;
  if (!texture || !texture->Pixels()) return {};
  const SDL_Surface* pixels = texture->Pixels();
  std::map<uint32_t, int> counts;
  const RectI& r = sprite->region;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch);
    for (int x = r.x; x < r.x + r.w; ++x)
      if ((row[x] >> 24) == 255) ++counts[row[x] & 0x00f8f8f8u];  // ARGB, opaque only
  }
  std::vector<std::pair<int, uint32_t>> ranked;
  for (const auto& [colour, n] : counts) ranked.push_back({n, colour});
  std::sort(ranked.rbegin(), ranked.rend());
  auto tint = [](uint32_t channel, uint8_t by) {
    return static_cast<uint8_t>(((channel & 0xff) + 4) * by / 255);
  };
  std::vector<Color> out;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) {
    const uint32_t c = ranked[i].second;
    out.push_back(
        {tint(c >> 16, image.color.r), tint(c >> 8, image.color.g), tint(c, image.color.b), 255});
  }
  return out;
}

// The node's rectangle on the picture shows its Image's sprite: at least `minShare` of the
// rectangle is in the sprite's commonest colours (what lies over it, a label, may cover some).
inline ::testing::AssertionResult HoldsItsSpriteColours(const ScreenPixels& picture,
                                                        const Node& node, Renderer& renderer,
                                                        const Camera& camera,
                                                        double minShare = 0.5) {
  const Image* image = node.GetComponent<Image>();
  if (!image) return ::testing::AssertionFailure() << node.Name() << " has no Image";
  const std::vector<Color> colours = SpriteColours(*image);
  if (colours.empty())
    return ::testing::AssertionFailure() << node.Name() << "'s sprite has no readable pixels";
  const RectI where = picture.Where(node, renderer, camera);
  const double share = picture.ShareOfAny(where, colours);
  if (share >= minShare) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << node.Name() << " at (" << where.x << ", " << where.y << ", " << where.w << " x "
         << where.h << "): its sprite's colours cover " << share << " of it, want at least "
         << minShare;
}
