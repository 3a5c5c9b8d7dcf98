/*
 * Keeps painted pixels on disk between runs, in two kinds of file for an atlas: one written whole
 * with all its pages, one that grows record by record. Both start with a magic and a key, and a
 * file whose key differs is treated as absent, so the caller paints again. Opening checks only the
 * headers and sizes and notes where the pixels lie; their checksum is compared when a picture is
 * read. Files are written under a temporary name and renamed into place, except that a new record
 * is appended directly to a matching file.
 */
#include "engine/art/AtlasCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Checked both on reading and before appending, so changing it makes an old file be replaced
// rather than extended.
constexpr char kPicturesMagic[8] = {'P', 'N', 'P', 'I', 'C', 'S', '0', '1'};
// Bounds a record must keep to be believed.
constexpr uint32_t kMaxNameLength = 4096;
// Caps a record at 4096 × 4096 × 4 = 67,108,864 bytes of pixels. AddPicture refuses the same sizes
// as OpenPictures, so whatever it writes can be read back.
constexpr uint32_t kMaxPictureSide = 4096;

// Reads fixed-size fields from the front of a mapped file.
struct Reader {
  // Borrowed: the mapping must outlive the reader.
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // Copies with memcpy because a field after a name of odd length is not aligned. On failure
  // neither `out` nor `at` changes.
  bool Take(void* out, size_t n) {
    if (at + n > size) return false;
    std::memcpy(out, data + at, n);
    at += n;
    return true;
  }
};

// Loops because write() may accept fewer bytes than asked.
bool WriteAll(int fd, const void* bytes, size_t size) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, b, size);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too; otherwise the loop could spin without progress.
    if (n <= 0) return false;
    b += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The result of fclose is lost here, so Store flushes and checks that before the file closes.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The atlas name becomes part of a file name: 'ui_main' passes, 'ui/main' and '..' do not, so the
// path stays inside the folder. The cast matters because isalnum is undefined for negative chars.
bool SafeName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Widened before multiplying, so the product is not computed in int.
size_t PageBytes(const PixelImage& page) {
  return static_cast<size_t>(page.width) * static_cast<size_t>(page.height) * 4;
}

// RGBA to BGRA (or back) into `out`: red and blue change places. `out` keeps its memory from
// one page to the next, so two pages' worth are never held at once.
void SwapRedBlue(const PixelImage& page, std::vector<uint8_t>* out) {
  out->assign(page.rgba.get(), page.rgba.get() + PageBytes(page));
  // A pixel 10, 20, 30, 255 becomes 30, 20, 10, 255.
  for (size_t i = 0; i < out->size(); i += 4) std::swap((*out)[i], (*out)[i + 2]);
}

// Writes the raw bytes in the machine's own byte order, as Reader takes them back. Use it only for
// plain values without pointers or padding.
template <class T>
bool Write(std::FILE* f, const T& value) {
  return std::fwrite(&value, sizeof(T), 1, f) == 1;
}

}  // namespace

AtlasCache::AtlasCache(std::string folder, uint64_t seed)
    : folder_(std::move(folder)), seed_(seed) {}

// Chained by passing the last result as `h`, which makes the order of the parts count. Starting
// from 0 it serves as the checksum of a block of pixels.
uint64_t AtlasCache::Mix(uint64_t h, const void* bytes, size_t size) {
  const uint64_t part =
      std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(bytes), size));
  return h ^ (part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

uint64_t AtlasCache::Key(uint64_t sources) const { return Mix(seed_, &sources, sizeof sources); }

// Atlas 'ui' with kind 'pictures' gives 'atlas-ui.pictures'. Callers check the name with SafeName
// first.
std::string AtlasCache::Path(const std::string& atlas, const char* kind) const {
  return (fs::path(folder_) / ("atlas-" + atlas + "." + kind)).string();
}

// `data_` points either at a mapping or into `copy_`; only the mapping needs unmapping.
AtlasCache::Kept::~Kept() {
  if (data_ && copy_.empty()) munmap(const_cast<uint8_t*>(data_), size_);
}

// Gives an image without pixels for a bad index or a failed checksum. The bytes come out in the
// order they were kept, so a file kept in BGRA yields BGRA.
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

// Checks the bytes before writing, so on false `rows` is untouched. `pitch` is the distance in
// bytes between row starts and must be at least width × 4.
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
  // Rows are padded in the target: at width 100 and pitch 512, row 2 is read from byte 800 and
  // written at byte 1024.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(rows + static_cast<size_t>(y) * pitch, from + y * row, row);
  return true;
}

std::shared_ptr<AtlasCache::Kept> AtlasCache::MapFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::shared_ptr<Kept> kept(new Kept());
  // An empty file is turned away here, as mmap refuses a length of zero.
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    kept->size_ = static_cast<size_t>(st.st_size);
    // Mapped, the file's pages cost memory only when read (and a newer file renamed over it
    // leaves this one as it is).
    void* map = mmap(nullptr, kept->size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      kept->data_ = static_cast<const uint8_t*>(map);
    } else {
      // Where mapping fails the whole file is read into memory; a short read leaves `data_` null
      // and the file unused.
      kept->copy_.resize(kept->size_);
      if (pread(fd, kept->copy_.data(), kept->size_, 0) == static_cast<ssize_t>(kept->size_))
        kept->data_ = kept->copy_.data();
    }
  }
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  return kept->data_ ? kept : nullptr;
}

// `sizes` is the layout just computed. Count, order and sizes must all match it, since the
// sprites' regions point into these pages.
std::shared_ptr<const AtlasCache::Kept> AtlasCache::Open(
    const std::string& atlas, uint64_t key, const std::vector<std::pair<int, int>>& sizes) const {
  if (folder_.empty() || !SafeName(atlas)) return nullptr;
  std::shared_ptr<Kept> kept = MapFile(Path(atlas));
  if (!kept) return nullptr;
  // The header: magic, key, page count, each page's size and checksum; then the pixels.
  Reader in{kept->data_, kept->size_};
  char magic[sizeof kMagic];
  uint64_t storedKey = 0;
  uint32_t count = 0;
  if (!in.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 ||
      !in.Take(&storedKey, sizeof storedKey) || storedKey != key ||
      !in.Take(&count, sizeof count) || count != sizes.size())
    return nullptr;
  // Offsets count from the first pixel until the header's length is known. Pages of 1024 × 512 and
  // 300 × 200 start at 0 and 2,097,152; the header takes 20 + 2 × 16 = 52 bytes, so they end up at
  // 52 and 2,097,204.
  size_t pixels = 0;
  for (const auto& [w, h] : sizes) {
    uint32_t sw = 0, sh = 0;
    Kept::Page page;
    if (!in.Take(&sw, sizeof sw) || !in.Take(&sh, sizeof sh) ||
        !in.Take(&page.checksum, sizeof page.checksum) || sw != static_cast<uint32_t>(w) ||
        sh != static_cast<uint32_t>(h))
      return nullptr;
    page.width = w;
    page.height = h;
    page.offset = pixels;
    pixels += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    kept->pages_.push_back(page);
  }
  if (in.at + pixels != kept->size_) return nullptr;  // cut short, or more than it should hold
  for (Kept::Page& page : kept->pages_) page.offset += in.at;
  return kept;
}

// A picture kept at another size counts as not found, so the caller paints it anew.
int AtlasCache::Kept::Find(const std::string& name, int width, int height) const {
  auto it = names_.find(name);
  if (it == names_.end()) return -1;
  const Page& p = pages_[it->second];
  return p.width == width && p.height == height ? static_cast<int>(it->second) : -1;
}

int AtlasCache::Kept::Find(const std::string& name) const {
  auto it = names_.find(name);
  return it == names_.end() ? -1 : static_cast<int>(it->second);
}

// There is no record count, so the scan runs until a record cannot be taken whole. Those before it
// stay usable, and a file with only a header gives an empty but valid result.
std::shared_ptr<const AtlasCache::Kept> AtlasCache::OpenPictures(const std::string& atlas,
                                                                 uint64_t key) const {
  if (folder_.empty() || !SafeName(atlas)) return nullptr;
  std::shared_ptr<Kept> kept = MapFile(Path(atlas, "pictures"));
  if (!kept) return nullptr;
  // The header: magic and key; then records of name, size, checksum and pixels.
  Reader in{kept->data_, kept->size_};
  char magic[sizeof kPicturesMagic];
  uint64_t storedKey = 0;
  if (!in.Take(magic, sizeof magic) || std::memcmp(magic, kPicturesMagic, sizeof magic) != 0 ||
      !in.Take(&storedKey, sizeof storedKey) || storedKey != key)
    return nullptr;
  kept->readable_ = in.at;
  for (;;) {
    uint32_t length = 0, w = 0, h = 0;
    Kept::Page page;
    std::string name;
    if (!in.Take(&length, sizeof length) || length == 0 || length > kMaxNameLength) break;
    name.resize(length);
    if (!in.Take(name.data(), length) || !in.Take(&w, sizeof w) || !in.Take(&h, sizeof h) ||
        !in.Take(&page.checksum, sizeof page.checksum) || w == 0 || h == 0 || w > kMaxPictureSide ||
        h > kMaxPictureSide)
      break;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (in.at + bytes > kept->size_) break;  // the last record, cut short
    page.width = static_cast<int>(w);
    page.height = static_cast<int>(h);
    page.offset = in.at;
    in.at += bytes;
    // A name met again points to the later record, so a picture repainted after damage wins over
    // its old bytes.
    kept->names_[name] = kept->pages_.size();
    kept->pages_.push_back(page);
    // Moves only past complete records; AddPicture copies up to here when it rewrites a broken
    // file.
    kept->readable_ = in.at;
  }
  return kept;
}

// `from` is the file as opened earlier, or null to append without that check. A `limit` of 0 means
// no limit; otherwise an append that would pass it starts the file over with this record alone.
bool AtlasCache::AddPicture(const std::string& atlas, uint64_t key, const std::string& name,
                            const PixelImage& picture, bool bgra, const Kept* from,
                            size_t limit) const {
  if (folder_.empty() || !SafeName(atlas) || !picture.rgba || name.empty() ||
      name.size() > kMaxNameLength || picture.width <= 0 || picture.height <= 0 ||
      picture.width > static_cast<int>(kMaxPictureSide) ||
      picture.height > static_cast<int>(kMaxPictureSide))
    return false;
  std::vector<uint8_t> swapped;
  const uint8_t* pixels = picture.rgba.get();
  if (bgra) {
    SwapRedBlue(picture, &swapped);
    pixels = swapped.data();
  }
  const size_t bytes = PageBytes(picture);
  std::vector<uint8_t> record;
  auto put = [&record](const void* v, size_t n) {
    const auto* b = static_cast<const uint8_t*>(v);
    record.insert(record.end(), b, b + n);
  };
  const auto length = static_cast<uint32_t>(name.size());
  const auto w = static_cast<uint32_t>(picture.width), h = static_cast<uint32_t>(picture.height);
  // Taken after the swap, because readers check the bytes as they lie in the file.
  const uint64_t checksum = Mix(0, pixels, bytes);
  // The 16 is width, height and checksum: 4 + 4 + 8. A 10 × 10 picture named 'cat' makes 4 + 3 +
  // 16 + 400 = 423 bytes.
  record.reserve(sizeof length + name.size() + 16 + bytes);
  put(&length, sizeof length);
  put(name.data(), name.size());
  put(&w, sizeof w);
  put(&h, sizeof h);
  put(&checksum, sizeof checksum);
  put(pixels, bytes);

  const std::string path = Path(atlas, "pictures");
  // Appended to the file when it is kept under this key; otherwise a new file of this one.
  char header[sizeof kPicturesMagic + sizeof key];
  std::memcpy(header, kPicturesMagic, sizeof kPicturesMagic);
  std::memcpy(header + sizeof kPicturesMagic, &key, sizeof key);
  // A record appended behind a broken one would never be reached by the scan, so such a file is
  // rewritten.
  const bool anew = from && !from->Whole();
  // Without O_CREAT a missing file fails to open and falls through to the rewrite below.
  const int fd = anew ? -1 : open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    char found[sizeof header];
    struct stat st {};
    const bool same = pread(fd, found, sizeof found, 0) == static_cast<ssize_t>(sizeof found) &&
                      std::memcmp(found, header, sizeof header) == 0 &&
                      (limit == 0 || (fstat(fd, &st) == 0 &&
                                      static_cast<size_t>(st.st_size) + record.size() <= limit));
    bool ok = false;
    if (same) ok = WriteAll(fd, record.data(), record.size());
    close(fd);
    // A failed append is reported, not retried as a rewrite, which would drop the records already
    // there.
    if (same) return ok;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The process id keeps two running programs from writing the same temporary file.
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return false;
  // The readable records of a broken file go along; they begin right after the header.
  bool ok =
      anew ? WriteAll(out, from->data_, from->readable_) : WriteAll(out, header, sizeof header);
  ok = ok && WriteAll(out, record.data(), record.size());
  // close comes first in the expression so that it runs even after a failed write; it can also
  // report a late write error.
  ok = close(out) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) fs::remove(temporary, ec);
  return ok;
}

bool AtlasCache::Store(const std::string& atlas, uint64_t key, const std::vector<PixelImage>& pages,
                       bool bgra) const {
  if (folder_.empty() || !SafeName(atlas)) return false;
  // Pages without pixels are refused before anything on disk is touched.
  for (const PixelImage& p : pages)
    if (!p.rgba) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string path = Path(atlas);
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  // The bytes as kept: the page itself, or a swapped copy of it (one page at a time).
  std::vector<uint8_t> swapped;
  // With `bgra` the pointer is valid only until the next call, which reuses the buffer.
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
      // Checksums precede the pixels, so in BGRA each page is swapped twice, once here and once
      // for writing, rather than held in memory.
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

// Identifies the files by path, size and modification time without reading them. A rebuilt program
// or a touched file thus gives a new seed, and with it new keys; the order of `files` counts too.
uint64_t AtlasCache::SeedFor(const std::vector<std::string>& files) {
  uint64_t h = Mix(0, kMagic, sizeof kMagic);
  auto identify = [&h](const fs::path& file) {
    std::error_code ec;
    const std::string name = file.string();
    h = Mix(h, name.data(), name.size());
    const auto size = fs::file_size(file, ec);
    // For a missing file only the name is mixed in, so its later appearance changes the seed.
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

// A variable set to nothing counts as unset. With neither usable the folder is empty, and opening
// and storing then do nothing.
std::string AtlasCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return (fs::path(xdg) / "petnest" / "atlas").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "petnest" / "atlas").string();
  return {};
}
