#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

class Bundle;
class Node;
class ResourceStore;
class SpriteAtlas;
class SpriteLibrary;
class TemplateLibrary;

// The registry of loaded resource bundles, sprite atlases and view templates every view uses
// for pictures and templates. One instance; it registers itself as `instance` while it lives.
//
// Inside a bundle, entries keep their asset paths: atlases their manifests at
// "atlas/<name>.json", templates "<name>.json" under "prefab/" (or anywhere). Without a bundle of
// the asked name, assets come from the packaged resources: `bundleName + "/" + assetName` under the
// assets folder (atlases: "atlas/<name>").
class AssetBundleMgr {
 public:
  static AssetBundleMgr* instance;

  // None of these is owned; all must outlive the registry. `sprites` and `templates` may be
  // null (then atlases and templates cannot be loaded).
  AssetBundleMgr(const ResourceStore& resources, SpriteLibrary* sprites,
                 TemplateLibrary* templates);
  ~AssetBundleMgr();
  AssetBundleMgr(const AssetBundleMgr&) = delete;
  AssetBundleMgr& operator=(const AssetBundleMgr&) = delete;

  std::map<std::string, std::shared_ptr<Bundle>> assetBundleMap;
  std::map<std::string, std::shared_ptr<SpriteAtlas>> spriteAtlasMap;
  // Template name → the key it was registered under in the template library.
  std::map<std::string, std::string> gameObjMap;

  void Add(const std::string& name, std::shared_ptr<Bundle> bundle);
  void Remove(const std::string& name);
  void Clear();
  std::shared_ptr<Bundle> GetBundle(const std::string& name) const;

  // The sprite `sprName` of the registered atlas `atlasName`; null when either is unknown.
  const Sprite* GetSprite(const std::string& atlasName, const std::string& sprName) const;
  std::shared_ptr<SpriteAtlas> GetAtlas(const std::string& atlasName) const;

  // --- Loading (the resource kinds of LoadAsset) ---
  // The bytes of `assetName` from bundle `bundleName`, else of the packaged resource.
  std::optional<std::vector<uint8_t>> LoadBytes(const std::string& bundleName,
                                                const std::string& assetName) const;
  // Builds atlas `atlasName` from the bundle (or the packaged manifests), registers it here
  // and in the sprite library, and returns it; null with `error` set when it cannot be read.
  std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& bundleName,
                                         const std::string& atlasName, std::string* error);
  // Every atlas a bundle holds, registered under its own name; the names, in order.
  std::vector<std::string> LoadAllAtlases(const std::string& bundleName, std::string* error);
  // Makes the template `name` of bundle `bundleName` (or the packaged template
  // bundleName/name) known to the template library; returns its key there, or none with
  // `error` set.
  std::optional<std::string> LoadTemplate(const std::string& bundleName, const std::string& name,
                                          std::string* error);
  // A new, detached instance of a template: LoadTemplate, then built. Null with `error` set.
  std::unique_ptr<Node> LoadAsset(const std::string& bundleName, const std::string& name,
                                  std::string* error = nullptr);

  // Registers template `name` of bundle `bundleName` under `name` in gameObjMap.
  bool RegisterGameObj(const std::string& bundleName, const std::string& name, std::string* error);
  // A new instance of the registered template `name` (nest board, player character); null
  // when none is registered under that name.
  std::unique_ptr<Node> GetGameObj(const std::string& name) const;

 private:
  const ResourceStore& resources_;
  SpriteLibrary* sprites_;
  TemplateLibrary* templates_;
  std::set<std::string> packaged_;  // atlases built from the packaged resources
};
