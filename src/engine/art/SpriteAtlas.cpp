/*
 * Looks sprites up by name and asks the maker for an unlisted one, caching the result or the
 * failure so that a name is tried at most once.
 */
#include "engine/art/SpriteAtlas.h"

const Sprite* SpriteAtlas::Find(const std::string& sprite) const {
  auto it = sprites_.find(sprite);
  if (it != sprites_.end()) return &it->second;
  if (!maker_ || madeMisses_.count(sprite)) return nullptr;
  auto made = maker_(sprite);
  if (!made) {
    madeMisses_[sprite] = true;
    return nullptr;
  }
  return &(sprites_[sprite] = std::move(*made));
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  return names;
}
