/*
 * Reads and writes a packed archive whose table and data are guarded by CRC-32 checksums.
 * FromBytes checks the header, then the table, then each entry's range and checksum, and only then
 * hands out a Bundle, so ReadFile can slice bytes_ without checking again. BundleWriter is the
 * other direction: Add collects entries in a sorted map and Finish lays them out in the same
 * format. A change to the layout therefore has to be made in both FromBytes and Finish, along with
 * kHeaderSize.
 */
#include "engine/resources/Bundle.h"

#include <array>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'P', 'N', 'A', 'B'};
// Magic, version, entry count, data size and checksum, 24 bytes in all. The checksum sits at
// offset 20 and the table starts at 24.
constexpr size_t kHeaderSize = 4 + 4 + 4 + 8 + 4;

// Each slot holds the result of pushing one byte value through eight single-bit CRC steps, low bit
// first. The table is built on the first call and shared afterwards.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian integers and strings from a byte range, never past its end.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
  // Width is in bytes and at most 8. On failure neither the value nor the position changes. The
  // bytes 2C 01 read with width 2 give 300.
  bool Get(uint64_t* v, int width) {
    if (pos_ > bytes_.size() || bytes_.size() - pos_ < static_cast<size_t>(width)) return false;
    *v = 0;
    for (int i = 0; i < width; ++i) *v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += width;
    return true;
  }
  bool GetString(std::string* s, size_t length) {
    // Comparing with the bytes left, rather than adding length to pos_, cannot overflow on a huge
    // length.
    if (pos_ > bytes_.size() || bytes_.size() - pos_ < length) return false;
    s->assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }
  size_t Pos() const { return pos_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_;
};

}  // namespace

// The value is inverted on entry and on exit, so a result can be passed back as crc to continue
// over the next chunk. Empty input returns crc unchanged.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& table = CrcTable();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::shared_ptr<Bundle> Bundle::FromBytes(const std::string& name, std::vector<uint8_t> bytes,
                                          std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Bundle> {
    if (error) *error = "bundle '" + name + "': " + why;
    return nullptr;
  };
  if (bytes.size() < kHeaderSize) return fail("truncated header");
  if (std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a bundle (bad magic)");
  Reader header(bytes, 4);
  uint64_t version = 0, count = 0, dataSize = 0, crc = 0;
  // These four results can be ignored because the size check above guarantees a full header.
  header.Get(&version, 4);
  header.Get(&count, 4);
  header.Get(&dataSize, 8);
  header.Get(&crc, 4);
  if (version != kVersion) return fail("unsupported version " + std::to_string(version));
  // The checksum does not cover the header itself, so dataSize is still compared with the real
  // layout further down.
  if (Crc32(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize) != crc) {
    // Tell a short file apart from a damaged one: the checksum fails for both.
    if (dataSize > bytes.size()) return fail("truncated data");
    return fail("checksum mismatch (damaged or truncated)");
  }

  auto bundle = std::shared_ptr<Bundle>(new Bundle());
  bundle->name_ = name;
  Reader table(bytes, kHeaderSize);
  struct Pending {
    std::string path;
    uint64_t offset, size, crc;
  };
  // Offsets count from the start of the data, which is known only once the whole table has been
  // read, so entries wait here until then.
  std::vector<Pending> pending;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t length = 0;
    Pending p;
    if (!table.Get(&length, 2) || !table.GetString(&p.path, length) || !table.Get(&p.offset, 8) ||
        !table.Get(&p.size, 8) || !table.Get(&p.crc, 4)) {
      return fail("truncated table");
    }
    if (!IsSafeRelativePath(p.path)) return fail("unsafe entry path '" + p.path + "'");
    pending.push_back(std::move(p));
  }
  uint64_t dataStart = table.Pos();
  // The sizes must match exactly, so extra bytes after the data are refused as well.
  if (bytes.size() - dataStart != dataSize) return fail("truncated data");
  for (const auto& p : pending) {
    // Subtracting avoids overflow in offset + size. With 100 data bytes, offset 90 and size 20
    // fails because only 10 bytes remain.
    if (p.offset > dataSize || p.size > dataSize - p.offset) {
      return fail("entry '" + p.path + "' lies outside the data");
    }
    if (Crc32(bytes.data() + dataStart + p.offset, p.size) != p.crc) {
      return fail("entry '" + p.path + "' is damaged");
    }
    if (!bundle->entries_.emplace(p.path, Entry{p.offset, p.size}).second) {
      return fail("entry '" + p.path + "' appears twice");
    }
  }
  bundle->dataStart_ = dataStart;
  // Moved last, because the checksum loop above still reads from bytes.
  bundle->bytes_ = std::move(bytes);
  return bundle;
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::string& name, const std::string& path,
                                         std::string* error) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) {
    if (error) *error = "bundle '" + name + "': cannot read " + path;
    return nullptr;
  }
  return FromBytes(name, std::move(*bytes), error);
}

// Returns a copy. An entry of size zero gives an empty vector, while an unknown path gives none.
std::optional<std::vector<uint8_t>> Bundle::ReadFile(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(dataStart_ + it->second.offset);
  return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(it->second.size));
}

bool Bundle::Exists(const std::string& path) const { return entries_.count(path) > 0; }

std::vector<std::string> Bundle::List(const std::string& folder) const {
  std::vector<std::string> out;
  // The trailing slash keeps "atlas" from matching "atlas2/a.png". The map is ordered by path, so
  // the result comes out sorted.
  std::string prefix = folder.empty() ? "" : folder + "/";
  for (const auto& [path, entry] : entries_) {
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  }
  return out;
}

bool BundleWriter::Add(const std::string& path, std::vector<uint8_t> bytes) {
  // The table stores path lengths in 16 bits, hence the 0xFFFF limit.
  if (!IsSafeRelativePath(path) || path.size() > 0xFFFF || entries_.count(path)) return false;
  entries_.emplace(path, std::move(bytes));
  return true;
}

// Walks the same sorted map twice, first for the table and then for the data, so the offsets agree
// with where the bytes land. Entries of 10 and 5 bytes get offsets 0 and 10, and offset ends at
// 15, the data size.
std::vector<uint8_t> BundleWriter::Finish() const {
  std::vector<uint8_t> body;
  uint64_t offset = 0;
  for (const auto& [path, bytes] : entries_) {
    PutU16(body, static_cast<uint16_t>(path.size()));
    body.insert(body.end(), path.begin(), path.end());
    PutU64(body, offset);
    PutU64(body, bytes.size());
    PutU32(body, Crc32(bytes.data(), bytes.size()));
    offset += bytes.size();
  }
  for (const auto& [path, bytes] : entries_) body.insert(body.end(), bytes.begin(), bytes.end());

  // The header is written after the body is complete because it holds the body's checksum.
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, Bundle::kVersion);
  PutU32(out, static_cast<uint32_t>(entries_.size()));
  PutU64(out, offset);
  PutU32(out, Crc32(body.data(), body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
