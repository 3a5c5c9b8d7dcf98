#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

// Painted atlas pages kept on disk between runs, so that a start does not paint every
// generated picture again. A file holds one atlas's pages under a key made from everything
// they are painted from (the manifest, loose pictures laid into them, the fonts, the program
// itself); a file whose key, sizes or checksum do not match is ignored and written anew.
// Files are replaced whole (a temporary file, then a rename), so runs side by side never
// read half a file.
class AtlasCache {
 public:
  // `folder` empty: nothing is kept. `seed` goes into every key (the fonts, the program).
  AtlasCache(std::string folder, uint64_t seed);

  const std::string& Folder() const { return folder_; }
  // The key of an atlas whose own sources hash to `sources`.
  uint64_t Key(uint64_t sources) const;
  // The pages of `atlas` stored under `key`, when there and of exactly these sizes.
  std::optional<std::vector<PixelImage>> Load(const std::string& atlas, uint64_t key,
                                              const std::vector<std::pair<int, int>>& sizes) const;
  // Keeps the pages of `atlas` under `key`; false when they cannot be written (a full disk
  // only costs the next start its painting).
  bool Store(const std::string& atlas, uint64_t key, const std::vector<PixelImage>& pages) const;

  // A seed from the program file and the font files (path, size, modification time): what
  // changes when the painting code or a font changes.
  static uint64_t SeedFor(const std::vector<std::string>& files);
  // $XDG_CACHE_HOME/petnest/atlas, else ~/.cache/petnest/atlas; empty when neither is known.
  static std::string DefaultFolder();
  // Mixes `bytes` into the hash `h`.
  static uint64_t Mix(uint64_t h, const void* bytes, size_t size);

 private:
  std::string Path(const std::string& atlas) const;

  std::string folder_;
  uint64_t seed_;
};
