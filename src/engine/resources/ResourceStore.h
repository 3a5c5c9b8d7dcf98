#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/FileSource.h"

// Maps resource keys ("config/pet", "audio/click", "img/qt/gou", "prefab/scene/GameView") to
// files: the key plus the first extension that exists, tried in order (.json, .png, .ogg,
// .wav, .txt, then the key as written). Mounted sources (bundles, art packs) are searched
// newest first, then the assets folder.
class ResourceStore {
 public:
  explicit ResourceStore(std::string assetsDir);

  // The assets folder in use: $PETNEST_ASSETS when set, else `fallback`.
  static std::string DefaultAssetsDir(const std::string& fallback = "assets");

  const std::string& AssetsDir() const { return assetsDir_; }
  const DirectorySource& Assets() const { return assets_; }

  void Mount(std::shared_ptr<FileSource> source);
  void Unmount(const FileSource* source);

  // The relative path a key resolves to (with `extensions` tried in order; empty = the
  // default list); none when no source has it.
  std::optional<std::string> Resolve(const std::string& key,
                                     const std::vector<std::string>& extensions = {}) const;
  std::optional<std::vector<uint8_t>> ReadBytes(
      const std::string& key, const std::vector<std::string>& extensions = {}) const;
  std::optional<std::string> ReadText(const std::string& key,
                                      const std::vector<std::string>& extensions = {}) const;
  // The file on disk behind a key, when it comes from the assets folder (audio streams).
  std::optional<std::string> DiskPath(const std::string& key,
                                      const std::vector<std::string>& extensions) const;

 private:
  const FileSource* Find(const std::string& key, const std::vector<std::string>& extensions,
                         std::string* path) const;
  std::string assetsDir_;
  DirectorySource assets_;
  std::vector<std::shared_ptr<FileSource>> mounts_;
};
