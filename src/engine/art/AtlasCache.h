#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

// Painted atlas pages kept on disk between runs, so that a start does not paint every
// generated picture again. Pictures made one by one on demand (an atlas's patterns) are
// kept by name in a second file per atlas, which grows a record at a time as new ones are
// painted. A file holds one atlas's pages under a key made from everything
// they are painted from (the manifest, loose pictures laid into them, the fonts, the program
// itself); a file whose key, sizes or length do not match is ignored and written anew, and a
// page whose checksum does not match is painted instead.
// Files are replaced whole (a temporary file, then a rename), so runs side by side never
// read half a file.
class AtlasCache {
 public:
  // The pages of one atlas in a cache file, mapped, not read: a page's pixels are copied out
  // (and checked against their checksum) only when asked for.
  class Kept {
   public:
    ~Kept();
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    size_t Count() const { return pages_.size(); }
    // The page kept as picture `name` at exactly width × height, or -1.
    int Find(const std::string& name, int width, int height) const;
    // The page kept as picture `name` at whatever size, or -1.
    int Find(const std::string& name) const;
    std::pair<int, int> Size(size_t i) const { return {pages_[i].width, pages_[i].height}; }
    // False when the file goes on past its last readable record (cut short, or damaged).
    bool Whole() const { return readable_ == size_; }
    // Page `i`; an empty image when its bytes do not match their checksum.
    PixelImage Read(size_t i) const;
    // Page `i` copied as it is kept into rows of `pitch` bytes; false (nothing written) when
    // its bytes do not match their checksum.
    bool ReadInto(size_t i, uint8_t* rows, int pitch) const;

   private:
    friend class AtlasCache;
    struct Page {
      int width = 0, height = 0;
      uint64_t checksum = 0;
      size_t offset = 0;
    };
    Kept() = default;
    const uint8_t* data_ = nullptr;  // the mapped file
    size_t size_ = 0;
    std::vector<uint8_t> copy_;  // the file's bytes where it cannot be mapped
    std::vector<Page> pages_;
    std::map<std::string, size_t> names_;  // pictures kept by name: their page
    size_t readable_ = 0;                  // bytes up to the end of the last good record
  };

  // `folder` empty: nothing is kept. `seed` goes into every key (the fonts, the program).
  AtlasCache(std::string folder, uint64_t seed);

  const std::string& Folder() const { return folder_; }
  // The key of an atlas whose own sources hash to `sources`.
  uint64_t Key(uint64_t sources) const;
  // The pages of `atlas` kept under `key`, when there, whole, and of exactly these sizes.
  std::shared_ptr<const Kept> Open(const std::string& atlas, uint64_t key,
                                   const std::vector<std::pair<int, int>>& sizes) const;
  // Keeps the pages of `atlas` under `key`; false when they cannot be written (a full disk
  // only costs the next start its painting). `bgra`: kept with red and blue swapped, the
  // order a renderer keeping BGRA textures copies as it is (the key should say so).
  bool Store(const std::string& atlas, uint64_t key, const std::vector<PixelImage>& pages,
             bool bgra = false) const;

  // The pictures of `atlas` kept by name under `key` (Find), when the file is there with
  // that key. A record cut short ends the list; of two records of one name the later counts.
  std::shared_ptr<const Kept> OpenPictures(const std::string& atlas, uint64_t key) const;
  // Adds `picture` as `name` to the pictures of `atlas`, starting the file anew when it is
  // missing or kept under another key. Each record is written with one appending write, so
  // runs side by side add theirs without mixing them. With `from` (the file as opened) not
  // Whole, the file is written anew from its readable records: a record appended after a
  // broken one would never be read. A file that would pass `limit` bytes (0: no limit) is
  // started anew with this picture alone.
  bool AddPicture(const std::string& atlas, uint64_t key, const std::string& name,
                  const PixelImage& picture, bool bgra = false, const Kept* from = nullptr,
                  size_t limit = 0) const;

  // A seed from the program file and the font files (path, size, modification time): what
  // changes when the painting code or a font changes.
  static uint64_t SeedFor(const std::vector<std::string>& files);
  // $XDG_CACHE_HOME/petnest/atlas, else ~/.cache/petnest/atlas; empty when neither is known.
  static std::string DefaultFolder();
  // Mixes `bytes` into the hash `h`.
  static uint64_t Mix(uint64_t h, const void* bytes, size_t size);

 private:
  std::string Path(const std::string& atlas, const char* kind = "pages") const;
  // The file at `path` mapped (or read), its pages not yet listed; null when unreadable.
  static std::shared_ptr<Kept> MapFile(const std::string& path);

  std::string folder_;
  uint64_t seed_;
};
