#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/art/AtlasCache.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/render/Renderer.h"

class FileSource;
class TextEngine;

// Every registered sprite atlas, by name, and the one place sprites are looked up
// (atlas name + picture name). A missing sprite draws as a magenta checker and logs one error
// naming the atlas and the sprite (once per name).
class SpriteLibrary {
 public:
  // `text` draws the glyph, emoji and label layers of generated art (and must outlive the
  // library); without it those sprites fail.
  explicit SpriteLibrary(Renderer& renderer, TextEngine* text = nullptr);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  Renderer& GetRenderer() const { return renderer_; }
  // Painted atlas pages are kept in `folder` between runs from now on (AtlasCache); empty:
  // every atlas is painted on loading (the default).
  void SetCacheFolder(const std::string& folder);

  // Builds atlas `name` from "atlas/<name>.json" of `source` (the assets folder or a bundle)
  // and registers it, replacing an atlas of the same name. Returns the atlas, or null with
  // `error` set when the manifest cannot be read or parsed; single sprites that fail to build
  // become placeholders and are listed in `spriteErrors`.
  std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& name, const FileSource& source,
                                         std::string* error,
                                         std::vector<std::string>* spriteErrors = nullptr);
  // Registers a ready atlas under its name.
  void Add(std::shared_ptr<SpriteAtlas> atlas);
  void Remove(const std::string& name);
  void Clear();

  std::shared_ptr<SpriteAtlas> Atlas(const std::string& name) const;
  bool HasAtlas(const std::string& name) const { return Atlas(name) != nullptr; }
  std::vector<std::string> AtlasNames() const;

  // The sprite, or the placeholder (with one logged error) when atlas or sprite is missing.
  const Sprite& Find(const std::string& atlas, const std::string& sprite);
  // The sprite, or null without any log.
  const Sprite* TryFind(const std::string& atlas, const std::string& sprite) const;
  bool Has(const std::string& atlas, const std::string& sprite) const {
    return TryFind(atlas, sprite) != nullptr;
  }
  // A built-in picture by its resource key ("img/qt/gou", "img/big/3"): the sprite "qt/gou" of
  // the atlas "img" (assets/atlas/img.json; a PNG at assets/atlas/img/qt/gou.png replaces it).
  const Sprite& FindPicture(const std::string& key);
  const Sprite* TryFindPicture(const std::string& key) const;

  // The magenta checker drawn for anything missing.
  const Sprite& Placeholder();
  bool IsPlaceholder(const Sprite& sprite) const;
  // "atlas/sprite" of every miss reported so far (tests read this).
  const std::set<std::string>& Misses() const { return misses_; }

  // The process-wide library the views use; set once at start-up (null until then).
  static SpriteLibrary* Instance();
  static void SetInstance(SpriteLibrary* library);

 private:
  Renderer& renderer_;
  TextEngine* text_;
  std::unique_ptr<AtlasCache> cache_;
  std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases_;
  Sprite placeholder_;
  bool placeholderBuilt_ = false;
  std::set<std::string> misses_;
};
