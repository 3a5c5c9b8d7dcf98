#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Copies of texture regions already scaled to the pixel size they are drawn at, for the software
// renderer. SDL blends unscaled blits on its optimised paths but scales and blends on a slow
// per-pixel path (and marks the source for nearest sampling for good, which slows even its
// unscaled blits), so scaled draws are made from a pre-scaled copy instead.
//
// A size is kept once it has been drawn on two different frames, so a size seen only once (a
// one-off step of a growing animation) costs one temporary copy and never evicts anything;
// copies are dropped least recently used first once their bytes pass the budget.
class SdlScaledCopies {
 public:
  SdlScaledCopies(SDL_Renderer* renderer, size_t budgetBytes);
  ~SdlScaledCopies();  // frees its textures; call while the SDL renderer still lives
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  // A texture of `region` of `source` (a surface in the texture format) scaled to w × h with
  // `linear` or nearest sampling. When `*temporary` comes back true the caller destroys the
  // texture after drawing it. Null when SDL cannot make it.
  SDL_Texture* Get(uint64_t textureId, SDL_Surface* source, int rx, int ry, int rw, int rh, int w,
                   int h, bool linear, bool* temporary);
  void NextFrame();
  // Drops the copies of a texture that is going away.
  void Forget(uint64_t textureId);

  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }
  size_t CountFor(uint64_t textureId) const;

 private:
  struct Key {
    uint64_t texture;
    int rx, ry, rw, rh, w, h;
    bool operator==(const Key& o) const {
      return texture == o.texture && rx == o.rx && ry == o.ry && rw == o.rw && rh == o.rh &&
             w == o.w && h == o.h;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture;
    size_t bytes;
  };
  struct Sighting {
    uint64_t lastFrame;
  };

  SDL_Texture* Make(SDL_Surface* source, const Key& key, bool linear);
  void Evict(std::list<Entry>::iterator it);

  SDL_Renderer* renderer_;
  size_t budget_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  std::list<Entry> lru_;  // most recently drawn first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> entries_;
  std::unordered_map<Key, Sighting, KeyHash> seen_;  // sizes drawn once, not yet kept
  std::unordered_map<uint64_t, int> perTexture_;     // kept copies per texture
};
