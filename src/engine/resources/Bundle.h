#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/FileSource.h"

// A resource bundle: a packed file of named entries, built from assets/bundles/<name>/ at build
// time and loaded from a path or from bytes (which may have come over HTTP).
//
// Format (all integers little-endian):
//   header  "PNAB" | u32 version (1) | u32 entry count | u64 data size | u32 CRC-32 of the rest
//           of the file after the header
//   table   per entry: u16 path length | path bytes (UTF-8, '/' separated) | u64 offset into
//           the data | u64 size | u32 CRC-32 of the entry's bytes
//   data    the entries' bytes, back to back
// Any mismatch (magic, version, sizes, offsets, checksums, unsafe paths, duplicates) is an
// error naming the bundle; nothing is read past the end.
class Bundle : public FileSource {
 public:
  static constexpr uint32_t kVersion = 1;

  // None with `error` set ("bundle 'atlas': truncated table") when the bytes are not a bundle.
  static std::shared_ptr<Bundle> FromBytes(const std::string& name, std::vector<uint8_t> bytes,
                                           std::string* error);
  static std::shared_ptr<Bundle> FromFile(const std::string& name, const std::string& path,
                                          std::string* error);

  const std::string& Name() const { return name_; }
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) const override;
  bool Exists(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Describe() const override { return "bundle '" + name_ + "'"; }
  size_t EntryCount() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t offset;
    uint64_t size;
  };
  std::string name_;
  std::vector<uint8_t> bytes_;
  uint64_t dataStart_ = 0;
  std::map<std::string, Entry> entries_;
};

// Builds bundle bytes from named entries (the packer tool and tests).
class BundleWriter {
 public:
  // False (and nothing added) for an unsafe or repeated path.
  bool Add(const std::string& path, std::vector<uint8_t> bytes);
  std::vector<uint8_t> Finish() const;

 private:
  std::map<std::string, std::vector<uint8_t>> entries_;
};

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
