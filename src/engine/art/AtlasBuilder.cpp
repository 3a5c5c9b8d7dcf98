#include "engine/art/AtlasBuilder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>

#include "engine/art/ArtRecipe.h"
#include "engine/art/AtlasCache.h"
#include "engine/render/PixelImageOps.h"
#include "engine/resources/FileSource.h"
#include "engine/text/TextEngine.h"

namespace {

// Pages of at most 1024 × 1024 pixels (a larger picture gets a page of its own): a frame
// draws from few of an atlas's pictures, and only the pages it draws from take memory.
constexpr int kPageSide = 1024;
// Free pixels to the right of and below each picture, so that filtered sampling at an edge does
// not pick up its neighbour.
constexpr int kPadding = 2;

struct Item {
  std::string name;
  PixelImage image;  // a loose picture (rgba null on backends without pixels)
  int w = 0, h = 0;  // pixels
  float nativeW = 0, nativeH = 0;
  int page = 0, x = 0, y = 0;
  const float* border = nullptr;
  nlohmann::json recipe = nullptr;  // or a recipe, painted once the pages are laid out
};

// Shelf packing, tallest first; fills `page`, `x`, `y` and returns the page sizes.
std::vector<std::pair<int, int>> Pack(std::vector<Item*>& items) {
  // Descending height makes the first picture on a shelf set the shelf's height. Equal heights go
  // by name, so the same input gives the same layout.
  std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    return a->h != b->h ? a->h > b->h : a->name < b->name;
  });
  std::vector<std::pair<int, int>> pages;
  int page = -1, x = 0, y = 0, shelf = 0, pageW = 0;
  for (Item* it : items) {
    int w = it->w + kPadding, h = it->h + kPadding;
    // Starts a new shelf below the current one. Pictures of 1500 × 100 and 600 × 80 take 1502 +
    // 602 pixels with padding, more than 2048, so the second goes to (0, 102).
    if (page < 0 || x + w > kPageSide) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    // Closes the full page and opens the next. After a shelf break y is already the bottom of the
    // last shelf, which becomes the page's height.
    if (page < 0 || y + h > kPageSide) {
      if (page >= 0) pages[page] = {pageW, y};
      pages.emplace_back(0, 0);
      ++page;
      x = y = shelf = pageW = 0;
    }
    it->page = page;
    it->x = x;
    it->y = y;
    x += w;
    shelf = std::max(shelf, h);
    pageW = std::max(pageW, x);
  }
  // The last shelf is still open, so its height is added here: the two pictures above give a page
  // of 1502 × 184.
  if (page >= 0) pages[page] = {pageW, y + shelf};
  return pages;
}

std::string Where(const AtlasManifest& m, const std::string& sprite) {
  return "atlas '" + m.atlas + "' sprite '" + sprite + "'";
}

// A loose PNG that replaces the sprite, when the source has one; its bytes go into `hash`.
bool LoadOverride(const FileSource& source, const std::string& dir, const std::string& atlas,
                  const std::string& sprite, PixelImage* out, uint64_t* hash) {
  std::string path = dir + "/" + atlas + "/" + sprite + ".png";
  if (!IsSafeRelativePath(path) || !source.Exists(path)) return false;
  auto bytes = source.ReadFile(path);
  if (!bytes) return false;
  *out = DecodeImage(bytes->data(), bytes->size());
  *hash = AtlasCache::Mix(*hash, sprite.data(), sprite.size());
  *hash = AtlasCache::Mix(*hash, bytes->data(), bytes->size());
  return out->width > 0;
}

// The pictures of an atlas's pattern sprites kept between runs, and where new ones go.
struct KeptPictures {
  std::shared_ptr<const AtlasCache> cache;
  std::string atlas;
  uint64_t key = 0;
  bool bgra = false;
  std::shared_ptr<const AtlasCache::Kept> kept;  // null: none kept yet
  bool written = false;                          // a picture was added since `kept` was read

  void Add(const std::string& name, const PixelImage& picture) {
    cache->AddPicture(atlas, key, name, picture, bgra, written ? nullptr : kept.get());
    written = true;
  }
};

// The texture of pattern sprite `name`, w × h pixels: its kept picture copied in when first
// drawn, or painted now and kept for the next start. A kept picture found damaged is painted
// then, and kept again.
std::shared_ptr<Texture> KeptOrPainted(const std::shared_ptr<KeptPictures>& pictures,
                                       const std::string& name, const nlohmann::json& recipe, int w,
                                       int h, Renderer& renderer, TextEngine* text,
                                       std::string* error) {
  const int i = pictures->kept ? pictures->kept->Find(name, w, h) : -1;
  if (i < 0) {
    PixelImage image = PaintRecipe(recipe, text, error);
    if (!image.rgba) return nullptr;
    pictures->Add(name, image);
    return renderer.CreateTexture(image);
  }
  auto kept = pictures->kept;
  auto fill = [kept, i](uint8_t* rows, int pitch) { return kept->ReadInto(i, rows, pitch); };
  return renderer.CreateFilledTextureOnUse(
      w, h, pictures->bgra ? Renderer::PixelFill(fill) : nullptr,
      [pictures, i, name, recipe, text] {
        // Kept in BGRA, the picture reaches here only when its bytes failed their check.
        PixelImage image = pictures->bgra ? PixelImage{} : pictures->kept->Read(i);
        if (image.rgba) return image;
        spdlog::warn("art: the kept picture '{}' of atlas '{}' is damaged; painted again", name,
                     pictures->atlas);
        std::string why;
        image = PaintRecipe(recipe, text, &why);
        if (image.rgba)
          pictures->Add(name, image);
        else
          spdlog::error("art: atlas '{}' sprite '{}': {}", pictures->atlas, name, why);
        return image;
      });
}

// One generated sprite on its own texture (pattern sprites, made on first use); its picture
// kept between runs when `pictures` is given.
std::optional<Sprite> MakeSingle(const nlohmann::json& recipe, const std::string& name,
                                 Renderer& renderer, TextEngine* text,
                                 const std::shared_ptr<KeptPictures>& pictures,
                                 std::string* error) {
  nlohmann::json resolved = ResolveRecipe(recipe, name);
  float w, h, scale;
  if (!RecipeSize(resolved, &w, &h, &scale, error)) return std::nullopt;
  Sprite sprite;
  const int pw = static_cast<int>(std::round(w * scale)),
            ph = static_cast<int>(std::round(h * scale));
  if (renderer.NeedsPixels() && pictures) {
    sprite.texture = KeptOrPainted(pictures, name, resolved, pw, ph, renderer, text, error);
    if (!sprite.texture) return std::nullopt;
  } else {
    PixelImage image;
    if (renderer.NeedsPixels()) {
      image = PaintRecipe(resolved, text, error);
      if (!image.rgba) return std::nullopt;
    } else {
      image.width = pw;
      image.height = ph;
    }
    sprite.texture = renderer.CreateTexture(image);
  }
  sprite.region = RectI{0, 0, pw, ph};
  sprite.width = w;
  sprite.height = h;
  if (auto b = resolved.find("border"); b != resolved.end() && b->is_array() && b->size() == 4) {
    for (size_t i = 0; i < 4; ++i)
      sprite.border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0;
  }
  return sprite;
}

// Page `page` of the laid-out items, w × h: loose pictures copied, recipes painted. A recipe
// that fails leaves its place empty; its reason goes to `errors` (and its name to `failed`).
PixelImage PaintPage(const std::vector<Item>& items, int page, int w, int h, TextEngine* text,
                     std::vector<std::string>* errors, std::vector<std::string>* failed = nullptr) {
  PixelImage out = MakeImage(w, h);
  for (const Item& it : items) {
    if (it.page != page) continue;
    if (it.recipe.is_null()) {
      DrawImageOver(out, it.image, it.x, it.y);
      continue;
    }
    std::string why;
    PixelImage painted = PaintRecipe(it.recipe, text, &why);
    if (!painted.rgba) {
      if (failed) failed->push_back(it.name);
      errors->push_back(failed ? why : "sprite '" + it.name + "': " + why);
      continue;
    }
    DrawImageOver(out, painted, it.x, it.y);
  }
  return out;
}

}  // namespace

std::shared_ptr<SpriteAtlas> BuildAtlas(const AtlasManifest& manifest, const FileSource& source,
                                        const std::string& manifestDir, Renderer& renderer,
                                        TextEngine* text, const Sprite& placeholder,
                                        std::vector<std::string>* errors, const AtlasCache* cache,
                                        uint64_t manifestHash) {
  auto atlas = std::make_shared<SpriteAtlas>(manifest.atlas);
  auto report = [&](const std::string& sprite, const std::string& why) {
    std::string message = Where(manifest, sprite) + ": " + why;
    spdlog::error("art: {}", message);
    if (errors) errors->push_back(message);
    atlas->Add(sprite, placeholder);
  };
  const bool pixels = renderer.NeedsPixels();

  // Sheets are decoded once and become one texture each.
  std::map<std::string, std::pair<std::shared_ptr<Texture>, PixelImage>> sheets;
  auto sheet = [&](const std::string& key) -> std::pair<std::shared_ptr<Texture>, PixelImage>* {
    auto it = sheets.find(key);
    if (it != sheets.end()) return it->second.second.width > 0 ? &it->second : nullptr;
    auto& slot = sheets[key];
    std::string path = manifestDir + "/" + manifest.sheets.at(key);
    auto bytes = source.ReadFile(path);
    if (bytes) slot.second = DecodeImage(bytes->data(), bytes->size());
    if (slot.second.width <= 0) return nullptr;
    slot.first = renderer.CreateTexture(slot.second);
    return &slot;
  };

  std::vector<Item> items;
  items.reserve(manifest.sprites.size());
  uint64_t sources = manifestHash;
  for (const auto& [name, entry] : manifest.sprites) {
    PixelImage loose;
    if (LoadOverride(source, manifestDir, manifest.atlas, name, &loose, &sources)) {
      Item item{name, {}, loose.width, loose.height, 0, 0};
      float w = 0, h = 0, scale = 1;
      if (!entry.recipe.is_null() && RecipeSize(entry.recipe, &w, &h, &scale, nullptr)) {
        item.nativeW = w;
        item.nativeH = h;
      } else {
        item.nativeW = entry.nativeWidth > 0 ? entry.nativeWidth : static_cast<float>(loose.width);
        item.nativeH =
            entry.nativeHeight > 0 ? entry.nativeHeight : static_cast<float>(loose.height);
      }
      item.image = std::move(loose);
      item.border = entry.border;
      items.push_back(std::move(item));
      continue;
    }
    if (!entry.sheet.empty()) {
      auto* s = sheet(entry.sheet);
      if (!s) {
        report(name, "sheet '" + manifest.sheets.at(entry.sheet) + "' cannot be read");
        continue;
      }
      if (entry.x + entry.w > s->second.width || entry.y + entry.h > s->second.height) {
        report(name, "'rect' lies outside its sheet");
        continue;
      }
      Sprite sprite;
      sprite.texture = s->first;
      sprite.region = RectI{entry.x, entry.y, entry.w, entry.h};
      sprite.width = entry.nativeWidth > 0 ? entry.nativeWidth : static_cast<float>(entry.w);
      sprite.height = entry.nativeHeight > 0 ? entry.nativeHeight : static_cast<float>(entry.h);
      std::copy(entry.border, entry.border + 4, sprite.border);
      atlas->Add(name, sprite);
      continue;
    }
    nlohmann::json recipe = ResolveRecipe(entry.recipe, name);
    std::string why;
    float w, h, scale;
    if (!RecipeSize(recipe, &w, &h, &scale, &why)) {
      report(name, why);
      continue;
    }
    Item item{
        name, {}, static_cast<int>(std::round(w * scale)), static_cast<int>(std::round(h * scale)),
        w,    h};
    item.border = entry.border;
    item.recipe = std::move(recipe);
    items.push_back(std::move(item));
  }

  std::vector<Item*> order;
  for (auto& it : items) order.push_back(&it);
  auto pageSizes = Pack(order);
  // The pages' pixels: kept from an earlier run (each page read when first drawn), or
  // painted now (and then kept).
  // A renderer keeping BGRA textures gets its pages kept in that order: loading one is a copy.
  const bool bgra = renderer.KeepsBgra();
  const uint64_t key = cache ? AtlasCache::Mix(cache->Key(sources), &bgra, sizeof bgra) : 0;
  auto kept = pixels && cache ? cache->Open(manifest.atlas, key, pageSizes) : nullptr;
  std::vector<std::shared_ptr<Texture>> pages;
  std::vector<std::string> failed;
  if (!kept) {
    std::vector<PixelImage> images;
    std::vector<std::string> why;
    for (size_t p = 0; p < pageSizes.size(); ++p) {
      const auto [w, h] = pageSizes[p];
      if (pixels) {
        images.push_back(PaintPage(items, static_cast<int>(p), w, h, text, &why, &failed));
      } else {
        PixelImage page;
        page.width = w;
        page.height = h;
        images.push_back(std::move(page));
      }
    }
    for (size_t i = 0; i < failed.size(); ++i) report(failed[i], why[i]);
    if (pixels && text) text->ForgetEmojiImages();  // they are in the pages now
    // A page with a failed picture is not kept: the next start reports the failure again.
    // Once kept, the pages are read back from the cache when first drawn, as on a later start:
    // pages this run never shows then cost no memory.
    if (pixels && cache && failed.empty() && cache->Store(manifest.atlas, key, images, bgra))
      kept = cache->Open(manifest.atlas, key, pageSizes);
    // Else each page's pixels go as soon as its texture holds them.
    for (PixelImage& page : images) {
      if (!kept) pages.push_back(renderer.CreateTexture(page));
      page = PixelImage{};
    }
  }
  if (kept) {
    // The items stay for a page whose kept bytes turn out damaged: it is painted then.
    auto laidOut = std::make_shared<std::vector<Item>>(std::move(items));
    order.clear();
    for (auto& it : *laidOut) order.push_back(&it);
    for (size_t p = 0; p < pageSizes.size(); ++p) {
      const auto [w, h] = pageSizes[p];
      auto fill = [kept, p](uint8_t* rows, int pitch) { return kept->ReadInto(p, rows, pitch); };
      pages.push_back(renderer.CreateFilledTextureOnUse(
          w, h, bgra ? Renderer::PixelFill(fill) : nullptr,
          [kept, laidOut, p, w = w, h = h, text, bgra, name = manifest.atlas] {
            // Kept in BGRA, the page reaches here only when its bytes failed their check.
            PixelImage page = bgra ? PixelImage{} : kept->Read(p);
            if (page.rgba) return page;
            spdlog::warn("art: the kept page {} of atlas '{}' is damaged; painted again", p, name);
            std::vector<std::string> why;
            page = PaintPage(*laidOut, static_cast<int>(p), w, h, text, &why);
            for (const std::string& e : why) spdlog::error("art: atlas '{}' {}", name, e);
            return page;
          }));
    }
  }
  for (const Item* it : order) {
    if (std::find(failed.begin(), failed.end(), it->name) != failed.end()) continue;
    Sprite sprite;
    sprite.texture = pages[it->page];
    sprite.region = RectI{it->x, it->y, it->w, it->h};
    sprite.width = it->nativeW;
    sprite.height = it->nativeH;
    if (it->border) std::copy(it->border, it->border + 4, sprite.border);
    atlas->Add(it->name, sprite);
  }

  if (!manifest.patterns.empty()) {
    Renderer* r = &renderer;
    AtlasManifest m = manifest;
    m.sprites.clear();
    std::shared_ptr<KeptPictures> pictures;
    if (pixels && cache) {
      pictures = std::make_shared<KeptPictures>();
      pictures->cache = std::make_shared<AtlasCache>(*cache);
      pictures->atlas = manifest.atlas;
      pictures->key = key;
      pictures->bgra = bgra;
      pictures->kept = cache->OpenPictures(manifest.atlas, key);
    }
    atlas->SetMaker([m, r, text, pictures](const std::string& name) -> std::optional<Sprite> {
      auto recipe = m.PatternRecipe(name);
      if (!recipe) return std::nullopt;
      std::string why;
      auto sprite = MakeSingle(*recipe, name, *r, text, pictures, &why);
      if (!sprite) spdlog::error("art: {}: {}", Where(m, name), why);
      return sprite;
    });
  }
  return atlas;
}
