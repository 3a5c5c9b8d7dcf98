#include "engine/art/AtlasCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Raises when the file layout changes.
constexpr char kMagic[8] = {'P', 'N', 'A', 'T', 'L', 'A', 'S', '1'};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool SafeName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

size_t PageBytes(const PixelImage& page) {
  return static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4;
}

uint64_t Checksum(const std::vector<PixelImage>& pages) {
  uint64_t h = 0;
  for (const PixelImage& p : pages) h = AtlasCache::Mix(h, p.rgba.get(), PageBytes(p));
  return h;
}

template <class T>
bool Read(std::FILE* f, T* value) {
  return std::fread(value, sizeof(T), 1, f) == 1;
}

template <class T>
bool Write(std::FILE* f, const T& value) {
  return std::fwrite(&value, sizeof(T), 1, f) == 1;
}

}  // namespace

AtlasCache::AtlasCache(std::string folder, uint64_t seed)
    : folder_(std::move(folder)), seed_(seed) {}

uint64_t AtlasCache::Mix(uint64_t h, const void* bytes, size_t size) {
  const uint64_t part =
      std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(bytes), size));
  return h ^ (part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint64_t AtlasCache::Key(uint64_t sources) const { return Mix(seed_, &sources, sizeof sources); }

std::string AtlasCache::Path(const std::string& atlas) const {
  return (fs::path(folder_) / ("atlas-" + atlas + ".pages")).string();
}

std::optional<std::vector<PixelImage>> AtlasCache::Load(
    const std::string& atlas, uint64_t key, const std::vector<std::pair<int, int>>& sizes) const {
  if (folder_.empty() || !SafeName(atlas)) return std::nullopt;
  File f(std::fopen(Path(atlas).c_str(), "rb"));
  if (!f) return std::nullopt;
  char magic[sizeof kMagic];
  uint64_t storedKey = 0, storedSum = 0;
  uint32_t count = 0;
  if (std::fread(magic, sizeof magic, 1, f.get()) != 1 ||
      std::memcmp(magic, kMagic, sizeof magic) != 0 || !Read(f.get(), &storedKey) ||
      storedKey != key || !Read(f.get(), &count) || count != sizes.size())
    return std::nullopt;
  for (const auto& [w, h] : sizes) {
    uint32_t sw = 0, sh = 0;
    if (!Read(f.get(), &sw) || !Read(f.get(), &sh) || sw != static_cast<uint32_t>(w) ||
        sh != static_cast<uint32_t>(h))
      return std::nullopt;
  }
  if (!Read(f.get(), &storedSum)) return std::nullopt;
  std::vector<PixelImage> pages(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    PixelImage& page = pages[i];
    page.width = sizes[i].first;
    page.height = sizes[i].second;
    page.rgba = std::make_unique_for_overwrite<uint8_t[]>(PageBytes(page));
    if (std::fread(page.rgba.get(), 1, PageBytes(page), f.get()) != PageBytes(page))
      return std::nullopt;
  }
  if (std::fgetc(f.get()) != EOF || Checksum(pages) != storedSum) return std::nullopt;
  return pages;
}

bool AtlasCache::Store(const std::string& atlas, uint64_t key,
                       const std::vector<PixelImage>& pages) const {
  if (folder_.empty() || !SafeName(atlas)) return false;
  for (const PixelImage& p : pages)
    if (!p.rgba) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string path = Path(atlas);
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  bool ok = false;
  {
    File f(std::fopen(temporary.c_str(), "wb"));
    if (f) {
      ok = std::fwrite(kMagic, sizeof kMagic, 1, f.get()) == 1 && Write(f.get(), key) &&
           Write(f.get(), static_cast<uint32_t>(pages.size()));
      for (const PixelImage& p : pages)
        ok = ok && Write(f.get(), static_cast<uint32_t>(p.width)) &&
             Write(f.get(), static_cast<uint32_t>(p.height));
      ok = ok && Write(f.get(), Checksum(pages));
      for (const PixelImage& p : pages)
        ok = ok && std::fwrite(p.rgba.get(), 1, PageBytes(p), f.get()) == PageBytes(p);
      ok = std::fflush(f.get()) == 0 && ok;
    }
  }
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) fs::remove(temporary, ec);
  return ok;
}

uint64_t AtlasCache::SeedFor(const std::vector<std::string>& files) {
  uint64_t h = Mix(0, kMagic, sizeof kMagic);
  auto identify = [&h](const fs::path& file) {
    std::error_code ec;
    const std::string name = file.string();
    h = Mix(h, name.data(), name.size());
    const auto size = fs::file_size(file, ec);
    if (!ec) h = Mix(h, &size, sizeof size);
    const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    if (!ec) h = Mix(h, &time, sizeof time);
  };
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) identify(self);
  for (const std::string& file : files) identify(file);
  return h;
}

std::string AtlasCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "petnest" / "atlas").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "petnest" / "atlas").string();
  return {};
}
