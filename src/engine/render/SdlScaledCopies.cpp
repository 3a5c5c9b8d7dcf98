#include "engine/render/SdlScaledCopies.h"

#include <SDL.h>

#include <functional>

namespace {
constexpr uint64_t kForgetSightingsAfter = 64;  // frames a once-seen size is remembered
}  // namespace

size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>()(k.texture);
  for (int v : {k.rx, k.ry, k.rw, k.rh, k.w, k.h}) {
    // The running hash is shifted and mixed in again for each field, so order matters: rx 1, ry 2
    // and rx 2, ry 1 usually hash differently.
    h ^= std::hash<int>()(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

SdlScaledCopies::SdlScaledCopies(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlScaledCopies::~SdlScaledCopies() {
  for (Entry& e : lru_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlScaledCopies::Get(uint64_t textureId, SDL_Surface* source, int rx, int ry, int rw,
                                  int rh, int w, int h, bool linear, bool* temporary) {
  *temporary = false;
  Key key{textureId, rx, ry, rw, rh, w, h};
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    // Splicing relinks the node without invalidating list iterators, so the one stored in entries_
    // stays good.
    lru_.splice(lru_.begin(), lru_, found->second);
    return found->second->texture;
  }
  // Four bytes per pixel, so a 100 × 50 copy counts as 20000.
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  // Keep a size once it has been drawn on an earlier frame too; a copy larger than a quarter
  // of the budget would push out everything else, so those stay temporary.
  bool keep = false;
  auto sighting = seen_.find(key);
  if (sighting == seen_.end()) {
    seen_.emplace(key, Sighting{frame_});
  } else if (sighting->second.lastFrame != frame_) {
    keep = bytes <= budget_ / 4;
    if (keep) {
      // The key leaves seen_ here, so after an eviction, or if Make fails below, the size must
      // again be drawn on two frames before it is kept.
      seen_.erase(sighting);
    } else {
      sighting->second.lastFrame = frame_;
    }
  }
  SDL_Texture* texture = Make(source, key, linear);
  if (!texture) return nullptr;
  if (!keep) {
    *temporary = true;
    return texture;
  }
  // The list node must exist before entries_ can store an iterator to it.
  lru_.push_front(Entry{key, texture, bytes});
  entries_.emplace(key, lru_.begin());
  ++perTexture_[textureId];
  bytes_ += bytes;
  // Evict from the cold end, never the copy about to be drawn.
  while (bytes_ > budget_ && lru_.size() > 1) Evict(std::prev(lru_.end()));
  return texture;
}

void SdlScaledCopies::NextFrame() {
  ++frame_;
  if (frame_ % kForgetSightingsAfter != 0) return;
  for (auto it = seen_.begin(); it != seen_.end();) {
    // Sweeps run on every 64th frame only. A size last seen on frame 10 survives the sweep at 64
    // (74 is not below 64) and goes at 128.
    if (it->second.lastFrame + kForgetSightingsAfter < frame_) {
      it = seen_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlScaledCopies::Forget(uint64_t textureId) {
  auto count = perTexture_.find(textureId);
  if (count == perTexture_.end()) return;
  for (auto it = lru_.begin(); it != lru_.end();) {
    // Evict erases the node, so its successor is fetched first.
    auto next = std::next(it);
    if (it->key.texture == textureId) Evict(it);
    it = next;
  }
}

size_t SdlScaledCopies::CountFor(uint64_t textureId) const {
  auto count = perTexture_.find(textureId);
  return count == perTexture_.end() ? 0 : static_cast<size_t>(count->second);
}

SDL_Texture* SdlScaledCopies::Make(SDL_Surface* source, const Key& key, bool linear) {
  // The copy is scaled straight into the texture's own memory (a streaming texture of the
  // source's format hands it out): no picture in between, no second copy of its pixels. Being
  // streaming, the renderer can also lock it and blit its pixels with its own code.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, source->format->format,
                                           SDL_TEXTUREACCESS_STREAMING, key.w, key.h);
  if (!texture) return nullptr;
  void* memory = nullptr;
  int pitch = 0;
  SDL_Surface* scaled = nullptr;
  if (SDL_LockTexture(texture, nullptr, &memory, &pitch) == 0) {
    scaled =
        SDL_CreateRGBSurfaceWithFormatFrom(memory, key.w, key.h, 32, pitch, source->format->format);
  }
  SDL_Rect src{key.rx, key.ry, key.rw, key.rh};
  const int ok = !scaled  ? -1
                 : linear ? SDL_SoftStretchLinear(source, &src, scaled, nullptr)
                          : SDL_SoftStretch(source, &src, scaled, nullptr);
  if (scaled) SDL_FreeSurface(scaled);
  if (memory) SDL_UnlockTexture(texture);
  if (ok != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

void SdlScaledCopies::Evict(std::list<Entry>::iterator it) {
  SDL_DestroyTexture(it->texture);
  bytes_ -= it->bytes;
  auto count = perTexture_.find(it->key.texture);
  // A count that reaches zero is removed, which lets Forget return early for textures without kept
  // copies.
  if (count != perTexture_.end() && --count->second == 0) perTexture_.erase(count);
  entries_.erase(it->key);
  // The list node goes last, since the lines above still read its key and size.
  lru_.erase(it);
}
