#include "engine/art/AtlasCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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
constexpr char kMagic[8] = {'P', 'N', 'A', 'T', 'L', 'A', 'S', '3'};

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

// RGBA to BGRA (or back) into `out`: red and blue change places. `out` keeps its memory from
// one page to the next, so two pages' worth are never held at once.
void SwapRedBlue(const PixelImage& page, std::vector<uint8_t>* out) {
  out->assign(page.rgba.get(), page.rgba.get() + PageBytes(page));
  for (size_t i = 0; i < out->size(); i += 4) std::swap((*out)[i], (*out)[i + 2]);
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

AtlasCache::Kept::~Kept() {
  if (data_ && copy_.empty()) munmap(const_cast<uint8_t*>(data_), size_);
}

PixelImage AtlasCache::Kept::Read(size_t i) const {
  PixelImage image;
  if (i >= pages_.size()) return image;
  const Page& p = pages_[i];
  const size_t bytes = static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
  if (AtlasCache::Mix(0, data_ + p.offset, bytes) != p.checksum) return image;
  image.width = p.width;
  image.height = p.height;
  image.rgba.reset(new uint8_t[bytes]);  // left unset: the copy below fills it
  std::memcpy(image.rgba.get(), data_ + p.offset, bytes);
  return image;
}

bool AtlasCache::Kept::ReadInto(size_t i, uint8_t* rows, int pitch) const {
  if (i >= pages_.size()) return false;
  const Page& p = pages_[i];
  const size_t row = static_cast<size_t>(p.width) * 4;
  const uint8_t* from = data_ + p.offset;
  if (AtlasCache::Mix(0, from, row * static_cast<size_t>(p.height)) != p.checksum) return false;
  if (pitch == static_cast<int>(row)) {
    std::memcpy(rows, from, row * static_cast<size_t>(p.height));
    return true;
  }
  for (int y = 0; y < p.height; ++y)
    std::memcpy(rows + static_cast<size_t>(y) * pitch, from + y * row, row);
  return true;
}

std::shared_ptr<const AtlasCache::Kept> AtlasCache::Open(
    const std::string& atlas, uint64_t key, const std::vector<std::pair<int, int>>& sizes) const {
  if (folder_.empty() || !SafeName(atlas)) return nullptr;
  const int fd = open(Path(atlas).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::shared_ptr<Kept> kept(new Kept());
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    kept->size_ = static_cast<size_t>(st.st_size);
    // Mapped, the file's pages cost memory only when read (and a newer file renamed over it
    // leaves this one as it is).
    void* map = mmap(nullptr, kept->size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      kept->data_ = static_cast<const uint8_t*>(map);
    } else {
      kept->copy_.resize(kept->size_);
      if (pread(fd, kept->copy_.data(), kept->size_, 0) == static_cast<ssize_t>(kept->size_))
        kept->data_ = kept->copy_.data();
    }
  }
  close(fd);
  if (!kept->data_) return nullptr;
  // The header: magic, key, page count, each page's size and checksum; then the pixels.
  size_t at = 0;
  auto take = [&](void* out, size_t n) {
    if (at + n > kept->size_) return false;
    std::memcpy(out, kept->data_ + at, n);
    at += n;
    return true;
  };
  char magic[sizeof kMagic];
  uint64_t storedKey = 0;
  uint32_t count = 0;
  if (!take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
      !take(&storedKey, sizeof storedKey) || storedKey != key || !take(&count, sizeof count) ||
      count != sizes.size())
    return nullptr;
  size_t pixels = 0;
  for (const auto& [w, h] : sizes) {
    uint32_t sw = 0, sh = 0;
    Kept::Page page;
    if (!take(&sw, sizeof sw) || !take(&sh, sizeof sh) ||
        !take(&page.checksum, sizeof page.checksum) || sw != static_cast<uint32_t>(w) ||
        sh != static_cast<uint32_t>(h))
      return nullptr;
    page.width = w;
    page.height = h;
    page.offset = pixels;
    pixels += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    kept->pages_.push_back(page);
  }
  if (at + pixels != kept->size_) return nullptr;  // cut short, or more than it should hold
  for (Kept::Page& page : kept->pages_) page.offset += at;
  return kept;
}

bool AtlasCache::Store(const std::string& atlas, uint64_t key, const std::vector<PixelImage>& pages,
                       bool bgra) const {
  if (folder_.empty() || !SafeName(atlas)) return false;
  for (const PixelImage& p : pages)
    if (!p.rgba) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string path = Path(atlas);
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  // The bytes as kept: the page itself, or a swapped copy of it (one page at a time).
  std::vector<uint8_t> swapped;
  auto bytes = [&](const PixelImage& p) {
    if (!bgra) return static_cast<const uint8_t*>(p.rgba.get());
    SwapRedBlue(p, &swapped);
    return static_cast<const uint8_t*>(swapped.data());
  };
  bool ok = false;
  {
    File f(std::fopen(temporary.c_str(), "wb"));
    if (f) {
      ok = std::fwrite(kMagic, sizeof kMagic, 1, f.get()) == 1 && Write(f.get(), key) &&
           Write(f.get(), static_cast<uint32_t>(pages.size()));
      for (const PixelImage& p : pages)
        ok = ok && Write(f.get(), static_cast<uint32_t>(p.width)) &&
             Write(f.get(), static_cast<uint32_t>(p.height)) &&
             Write(f.get(), Mix(0, bytes(p), PageBytes(p)));
      for (const PixelImage& p : pages)
        ok = ok && std::fwrite(bytes(p), 1, PageBytes(p), f.get()) == PageBytes(p);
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
