/*
 * Finds atlases, templates and raw files by bundle name, in an added bundle if there is one and
 * otherwise among the packaged resources. Once a bundle has been added under a name, a miss in it
 * is final and does not fall back to the package. Loaded atlases are remembered by atlas name
 * alone, and GetSprite sees only those. Templates live in the template library under a key, from
 * which LoadAsset and GetGameObj build nodes; GetGameObj needs an earlier RegisterGameObj.
 */
#include "app/AssetBundleMgr.h"

#include <nlohmann/json.hpp>

#include "engine/art/SpriteAtlas.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"

AssetBundleMgr* AssetBundleMgr::instance = nullptr;

namespace {
constexpr const char* kAtlasFolder = "atlas";

std::string EndsJson(const std::string& name) {
  // "cw" becomes "cw.json" and "cw.json" stays as it is; a bare ".json" is not longer than five
  // characters, so it gets the suffix too.
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0 ? name : name + ".json";
}
// A template inside a bundle: "<name>.json" at the top, under "prefab/", or the first
// "…/<name>.json" anywhere (bundles keep their entries' asset paths).
std::optional<std::string> FindTemplateText(const Bundle& bundle, const std::string& name) {
  const std::string file = EndsJson(name);
  if (auto text = bundle.ReadText(file)) return text;
  if (auto text = bundle.ReadText("prefab/" + file)) return text;
  // The leading slash forces a whole file name to match: "/pet.json" fits "a/pet.json" but not
  // "a/bigpet.json".
  const std::string tail = "/" + file;
  for (const std::string& path : bundle.List("")) {
    if (path.size() > tail.size() &&
        path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
      return bundle.ReadText(path);
  }
  return std::nullopt;
}
}  // namespace

AssetBundleMgr::AssetBundleMgr(const ResourceStore& resources, SpriteLibrary* sprites,
                               TemplateLibrary* templates)
    : resources_(resources), sprites_(sprites), templates_(templates) {
  instance = this;
}

AssetBundleMgr::~AssetBundleMgr() {
  // A manager built later has already taken over the pointer, and destroying an older one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

void AssetBundleMgr::Add(const std::string& name, std::shared_ptr<Bundle> bundle) {
  assetBundleMap[name] = std::move(bundle);
}

// Drops only the bundle: atlases in spriteAtlasMap and templates already added to the library stay
// registered.
void AssetBundleMgr::Remove(const std::string& name) { assetBundleMap.erase(name); }

void AssetBundleMgr::Clear() { assetBundleMap.clear(); }

std::shared_ptr<Bundle> AssetBundleMgr::GetBundle(const std::string& name) const {
  auto it = assetBundleMap.find(name);
  return it == assetBundleMap.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteAtlas> AssetBundleMgr::GetAtlas(const std::string& atlasName) const {
  auto it = spriteAtlasMap.find(atlasName);
  return it == spriteAtlasMap.end() ? nullptr : it->second;
}

const Sprite* AssetBundleMgr::GetSprite(const std::string& atlasName,
                                        const std::string& sprName) const {
  auto atlas = GetAtlas(atlasName);
  return atlas ? atlas->Find(sprName) : nullptr;
}

std::optional<std::vector<uint8_t>> AssetBundleMgr::LoadBytes(const std::string& bundleName,
                                                              const std::string& assetName) const {
  if (auto bundle = GetBundle(bundleName)) {
    // The exact name wins over the name with ".json" added; packaged files are looked up by the
    // exact name alone.
    if (auto bytes = bundle->ReadFile(assetName)) return bytes;
    return bundle->ReadFile(EndsJson(assetName));
  }
  return resources_.ReadBytes(bundleName + "/" + assetName);
}

std::shared_ptr<SpriteAtlas> AssetBundleMgr::LoadAtlas(const std::string& bundleName,
                                                       const std::string& atlasName,
                                                       std::string* error) {
  if (!sprites_) {
    if (error) *error = "atlas '" + atlasName + "': no sprite library";
    return nullptr;
  }
  std::shared_ptr<SpriteAtlas> atlas;
  if (auto bundle = GetBundle(bundleName)) {
    atlas = sprites_->LoadAtlas(atlasName, *bundle, error);
    // The name now stands for the bundle's atlas, so a later packaged load must build its own
    // instead of returning this one.
    if (atlas) packaged_.erase(atlasName);
  } else {
    // A packaged atlas is built once; registering it again hands out the same one.
    if (auto known = GetAtlas(atlasName); known && packaged_.count(atlasName)) return known;
    atlas = sprites_->LoadAtlas(atlasName, resources_.Assets(), error);
    if (atlas) packaged_.insert(atlasName);
  }
  if (atlas) spriteAtlasMap[atlasName] = atlas;
  return atlas;
}

std::vector<std::string> AssetBundleMgr::LoadAllAtlases(const std::string& bundleName,
                                                        std::string* error) {
  std::vector<std::string> names;
  auto bundle = GetBundle(bundleName);
  if (!bundle) {
    if (error) *error = "bundle '" + bundleName + "' is not loaded";
    return names;
  }
  const std::string prefix = std::string(kAtlasFolder) + "/";
  for (const std::string& path : bundle->List(kAtlasFolder)) {
    // Only manifests directly in atlas/ name atlases; deeper files are their pictures.
    if (path.rfind(prefix, 0) != 0) continue;
    // "atlas/ui.json" leaves "ui.json" and gives the name "ui"; "atlas/ui/a.json" still holds a
    // slash and is skipped.
    std::string rest = path.substr(prefix.size());
    if (rest.find('/') != std::string::npos || rest.size() <= 5 ||
        rest.compare(rest.size() - 5, 5, ".json") != 0)
      continue;
    const std::string name = rest.substr(0, rest.size() - 5);
    std::string why;
    if (!LoadAtlas(bundleName, name, &why)) {
      if (error) *error = why;
      // One failure empties the returned list, but atlases loaded before it remain in
      // spriteAtlasMap.
      return {};
    }
    names.push_back(name);
  }
  if (names.empty() && error) *error = "bundle '" + bundleName + "' holds no atlas";
  return names;
}

std::optional<std::string> AssetBundleMgr::LoadTemplate(const std::string& bundleName,
                                                        const std::string& name,
                                                        std::string* error) {
  if (!templates_) {
    if (error) *error = "template '" + name + "': no template library";
    return std::nullopt;
  }
  if (auto bundle = GetBundle(bundleName)) {
    // The prefix keeps bundle templates apart from packaged ones: "shop" in "ui" is
    // "bundle/ui/shop" here and "ui/shop" when packaged.
    const std::string key = "bundle/" + bundleName + "/" + name;
    // The first text loaded under a key is kept, even if another bundle has since been added under
    // the same name.
    if (templates_->Has(key)) return key;
    auto text = FindTemplateText(*bundle, name);
    if (!text) {
      if (error) *error = "bundle '" + bundleName + "' has no template '" + name + "'";
      return std::nullopt;
    }
    // Parsing without exceptions turns bad text into a discarded value, reported below as an
    // ordinary error.
    nlohmann::json tree = nlohmann::json::parse(*text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) {
      if (error) *error = "bundle '" + bundleName + "': template '" + name + "' is not valid JSON";
      return std::nullopt;
    }
    templates_->Add(key, std::move(tree));
    return key;
  }
  // Nothing is read from disk on this path; a packaged template has to be in the library already.
  const std::string key = bundleName + "/" + name;
  if (!templates_->Has(key)) {
    if (error) *error = "no template '" + key + "'";
    return std::nullopt;
  }
  return key;
}

std::unique_ptr<Node> AssetBundleMgr::LoadAsset(const std::string& bundleName,
                                                const std::string& name, std::string* error) {
  auto key = LoadTemplate(bundleName, name, error);
  if (!key) return nullptr;
  return templates_->Build(*key);
}

bool AssetBundleMgr::RegisterGameObj(const std::string& bundleName, const std::string& name,
                                     std::string* error) {
  auto key = LoadTemplate(bundleName, name, error);
  if (!key) return false;
  // Stored by name without the bundle, so registering the same name from another bundle replaces
  // the earlier key.
  gameObjMap[name] = *key;
  return true;
}

std::unique_ptr<Node> AssetBundleMgr::GetGameObj(const std::string& name) const {
  auto it = gameObjMap.find(name);
  if (it == gameObjMap.end() || !templates_) return nullptr;
  // Only the key was stored, so the tree is built on request and the caller owns the result.
  return templates_->Build(it->second);
}
