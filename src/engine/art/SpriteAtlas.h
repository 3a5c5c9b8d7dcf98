#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

// A named set of sprites ("pet", "ui", "effect", …), built from an atlas manifest.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Null when the atlas has no sprite of that name and no pattern of its manifest covers it.
  const Sprite* Find(const std::string& sprite) const;
  bool Has(const std::string& sprite) const { return Find(sprite) != nullptr; }
  std::vector<std::string> Names() const;
  size_t Size() const { return sprites_.size(); }

  void Add(const std::string& sprite, Sprite value) { sprites_[sprite] = std::move(value); }
  // Makes sprites the atlas does not list yet (manifest patterns); results are kept.
  using Maker = std::function<std::optional<Sprite>(const std::string&)>;
  void SetMaker(Maker maker) { maker_ = std::move(maker); }

 private:
  std::string name_;
  mutable std::map<std::string, Sprite> sprites_;
  mutable std::map<std::string, bool> madeMisses_;
  Maker maker_;
};
