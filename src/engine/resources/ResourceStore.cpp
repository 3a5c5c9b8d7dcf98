/*
 * Turns extensionless resource keys into concrete files by probing a stack of sources. Find does
 * the searching, and Resolve, ReadBytes and DiskPath each use its source or path in their own way;
 * ReadText goes through ReadBytes. Mount and Unmount change the stack, and since no lookup is
 * cached, the next call sees the change.
 */
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cstdlib>

namespace {
const std::vector<std::string>& DefaultExtensions() {
  static const std::vector<std::string> list = {".json", ".png", ".ogg", ".wav", ".txt", ""};
  return list;
}
}  // namespace

// assets_ is built from the member, not from the parameter, which has been moved from by then.
// This relies on assetsDir_ being declared before assets_.
ResourceStore::ResourceStore(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), assets_(assetsDir_) {}

std::string ResourceStore::DefaultAssetsDir(const std::string& fallback) {
  const char* env = std::getenv("PETNEST_ASSETS");
  // A variable that is set but empty counts as unset.
  return env && *env ? std::string(env) : fallback;
}

void ResourceStore::Mount(std::shared_ptr<FileSource> source) {
  // Null is dropped here, so Find can dereference each mount without a check.
  if (source) mounts_.push_back(std::move(source));
}

// Matches by address and removes every mount of that source; an unknown pointer changes nothing.
void ResourceStore::Unmount(const FileSource* source) {
  mounts_.erase(std::remove_if(mounts_.begin(), mounts_.end(),
                               [&](const auto& m) { return m.get() == source; }),
                mounts_.end());
}

const FileSource* ResourceStore::Find(const std::string& key,
                                      const std::vector<std::string>& extensions,
                                      std::string* path) const {
  if (!IsSafeRelativePath(key)) return nullptr;
  const auto& exts = extensions.empty() ? DefaultExtensions() : extensions;
  // All extensions are tried in one source before moving to the next, so "pet.png" in a newer
  // mount beats "pet.json" in the assets folder. The path is written only on a hit.
  auto search = [&](const FileSource& source) {
    for (const auto& ext : exts) {
      if (source.Exists(key + ext)) {
        *path = key + ext;
        return true;
      }
    }
    return false;
  };
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
    if (search(**it)) return it->get();
  }
  if (search(assets_)) return &assets_;
  return nullptr;
}

std::optional<std::string> ResourceStore::Resolve(
    const std::string& key, const std::vector<std::string>& extensions) const {
  std::string path;
  if (!Find(key, extensions, &path)) return std::nullopt;
  return path;
}

std::optional<std::vector<uint8_t>> ResourceStore::ReadBytes(
    const std::string& key, const std::vector<std::string>& extensions) const {
  std::string path;
  const FileSource* source = Find(key, extensions, &path);
  if (!source) return std::nullopt;
  return source->ReadFile(path);
}

std::optional<std::string> ResourceStore::ReadText(
    const std::string& key, const std::vector<std::string>& extensions) const {
  auto bytes = ReadBytes(key, extensions);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> ResourceStore::DiskPath(
    const std::string& key, const std::vector<std::string>& extensions) const {
  std::string path;
  // A key served by a mounted source gives none even if the assets folder has the file too. A
  // failed search returns null, which also differs from &assets_.
  if (Find(key, extensions, &path) != &assets_) return std::nullopt;
  return assetsDir_ + "/" + path;
}
