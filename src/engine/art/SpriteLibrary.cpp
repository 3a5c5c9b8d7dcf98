/*
 * Loads sprite atlases from their manifests, holds them in a map by name and answers lookups by
 * atlas and sprite name. LoadAtlas reads and checks the manifest, has the pages built with the
 * optional disk cache, then registers the result through Add. Lookups end in TryFind, and Find
 * adds the logging and the placeholder on top. SetCacheFolder affects only later loads, so it has
 * to come before them.
 */
#include "engine/art/SpriteLibrary.h"

#include <spdlog/spdlog.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/art/ArtPainter.h"
#include "engine/art/AtlasBuilder.h"
#include "engine/art/AtlasManifest.h"
#include "engine/render/PixelImageOps.h"
#include "engine/resources/FileSource.h"
#include "engine/text/TextEngine.h"

namespace {
SpriteLibrary* gInstance = nullptr;

// Loading an atlas frees far more than it keeps (the manifest's parse, painted pages and
// pictures): the freed memory goes back to the system rather than waiting in the heap for
// allocations that do not come.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
}  // namespace

SpriteLibrary* SpriteLibrary::Instance() { return gInstance; }
void SpriteLibrary::SetInstance(SpriteLibrary* library) { gInstance = library; }

SpriteLibrary::SpriteLibrary(Renderer& renderer, TextEngine* text)
    : renderer_(renderer), text_(text) {}

SpriteLibrary::~SpriteLibrary() {
  // A library that is not the registered one leaves the shared pointer alone when it dies.
  if (gInstance == this) gInstance = nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteLibrary::LoadAtlas(const std::string& name,
                                                      const FileSource& source, std::string* error,
                                                      std::vector<std::string>* spriteErrors) {
  const std::string path = "atlas/" + name + ".json";
  // The path is checked before the source is touched, so an unsafe name ends in the same "not
  // found" error as a missing file.
  auto text = IsSafeRelativePath(path) ? source.ReadText(path) : std::nullopt;
  if (!text) {
    if (error) *error = "atlas '" + name + "': " + path + " not found in " + source.Describe();
    return nullptr;
  }
  std::string why;
  auto manifest = AtlasManifest::Parse(*text, source.Describe() + "/" + path, &why);
  if (!manifest) {
    if (error) *error = "atlas '" + name + "': " + why;
    return nullptr;
  }
  if (manifest->atlas != name) {
    if (error) *error = "atlas '" + name + "': " + path + " names itself '" + manifest->atlas + "'";
    return nullptr;
  }
  // The hash covers the raw manifest text, so even a changed space gives other cache keys. Without
  // a cache folder the cache pointer is null.
  auto atlas = BuildAtlas(*manifest, source, "atlas", renderer_, text_, Placeholder(), spriteErrors,
                          cache_.get(), AtlasCache::Mix(0, text->data(), text->size()));
  ReturnFreedMemory();
  Add(atlas);
  return atlas;
}

void SpriteLibrary::SetCacheFolder(const std::string& folder) {
  if (folder.empty()) {
    cache_.reset();
    return;
  }
  std::vector<std::string> fonts;
  if (text_) fonts = {text_->Fonts().text, text_->Fonts().emoji};
  cache_ = std::make_unique<AtlasCache>(folder, AtlasCache::SeedFor(fonts));
}

void SpriteLibrary::Add(std::shared_ptr<SpriteAtlas> atlas) {
  // The name is copied into the map key before the pointer is moved from. A replaced atlas lives
  // on while callers still share it.
  if (atlas) atlases_[atlas->Name()] = std::move(atlas);
}

void SpriteLibrary::Remove(const std::string& name) { atlases_.erase(name); }
void SpriteLibrary::Clear() { atlases_.clear(); }

std::shared_ptr<SpriteAtlas> SpriteLibrary::Atlas(const std::string& name) const {
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::AtlasNames() const {
  std::vector<std::string> names;
  for (const auto& [name, atlas] : atlases_) names.push_back(name);
  return names;
}

const Sprite* SpriteLibrary::TryFind(const std::string& atlas, const std::string& sprite) const {
  auto a = Atlas(atlas);
  // The sprite belongs to the atlas, so the pointer outlasts this call only while the map or a
  // caller keeps that atlas.
  return a ? a->Find(sprite) : nullptr;
}

const Sprite& SpriteLibrary::Find(const std::string& atlas, const std::string& sprite) {
  if (const Sprite* found = TryFind(atlas, sprite)) return *found;
  std::string key = atlas + "/" + sprite;
  // insert reports true only for a new key, so a second miss of "ui/gold" stays silent, even after
  // the atlas is reloaded.
  if (misses_.insert(key).second) {
    if (!HasAtlas(atlas)) {
      spdlog::error("art: sprite '{}' asked of atlas '{}', which is not loaded", sprite, atlas);
    } else {
      spdlog::error("art: atlas '{}' has no sprite '{}'", atlas, sprite);
    }
  }
  return Placeholder();
}

namespace {
std::string PictureName(const std::string& key) {
  // Only a leading "img/" is cut: "img/qt/gou" becomes "qt/gou", while "qt/gou" passes unchanged.
  return key.rfind("img/", 0) == 0 ? key.substr(4) : key;
}
}  // namespace

const Sprite& SpriteLibrary::FindPicture(const std::string& key) {
  return Find("img", PictureName(key));
}

const Sprite* SpriteLibrary::TryFindPicture(const std::string& key) const {
  return TryFind("img", PictureName(key));
}

const Sprite& SpriteLibrary::Placeholder() {
  if (!placeholderBuilt_) {
    PixelImage image;
    if (renderer_.NeedsPixels()) {
      image = MakeImage(32, 32);
      PaintChecker(image, {255, 0, 255, 255}, {40, 0, 40, 255}, 8);
    } else {
      // A renderer that needs no pixels gets just the dimensions.
      image.width = image.height = 32;
    }
    placeholder_.texture = renderer_.CreateTexture(image);
    placeholder_.region = RectI{0, 0, 32, 32};
    // Twice the 32-pixel region, so the checker is stretched at its native size.
    placeholder_.width = placeholder_.height = 64;
    placeholderBuilt_ = true;
  }
  return placeholder_;
}

bool SpriteLibrary::IsPlaceholder(const Sprite& sprite) const {
  // Comparing textures also recognises copies of the placeholder. The flag keeps a sprite with an
  // unset texture from matching before the placeholder is built.
  return placeholderBuilt_ && sprite.texture == placeholder_.texture;
}
