/*
 * Gathers the files a bundle asks for and turns them into bundle bytes plus a list of the paths
 * they depend on. Run reads bundle.json, adds the included files and folders, then adds the
 * bundle's own files. Each of them passes through AddFile, which feeds writer_, records the input
 * and follows atlas manifests to further files. A failing step stores its message through Fail and
 * returns false up the chain, and PackBundle calls Finish only when Run has succeeded.
 */
#include "engine/resources/BundlePacker.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

#include "engine/resources/Bundle.h"
#include "engine/resources/FileSource.h"

namespace fs = std::filesystem;

namespace {

class Packer {
 public:
  Packer(std::string assets, std::string name)
      : assets_(std::move(assets)), name_(std::move(name)) {}

  // Keeps the first message only, and returns false so that callers can fail in a single return
  // statement.
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = "bundle '" + name_ + "': " + why;
    return false;
  }

  bool AddFile(const std::string& entry, const fs::path& file) {
    // The first file added under an entry path wins. As Run handles the includes first, a file in
    // the bundle's own folder with the same entry path is skipped without an error.
    if (!added_.insert(entry).second) return true;  // listed twice: once is enough
    auto bytes = ReadWholeFile(file.string());
    if (!bytes) return Fail("cannot read " + file.string());
    if (!writer_.Add(entry, std::move(*bytes))) return Fail("bad entry path '" + entry + "'");
    inputs_.push_back(file.string());
    // Only JSON files directly inside atlas/ count as manifests; 6 is the length of "atlas/".
    // "atlas/pet.json" matches, but "atlas/pet/extra.json" has a further slash and is packed as a
    // plain file.
    if (entry.rfind("atlas/", 0) == 0 && file.extension() == ".json" &&
        entry.find('/', 6) == std::string::npos) {
      return AddAtlasExtras(entry);
    }
    return true;
  }

  bool AddFolder(const std::string& folder) {
    fs::path dir = fs::path(assets_) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
      // Absent for now: depend on the nearest folder that exists, which changes when it appears.
      fs::path parent = dir.parent_path();
      while (!parent.empty() && !fs::is_directory(parent, ec)) parent = parent.parent_path();
      // If prefab/scene is absent but prefab exists, prefab becomes the recorded input.
      if (!parent.empty()) inputs_.push_back(parent.string());
      return true;
    }
    // Folders are inputs too, so that adding or removing a file in them can be noticed.
    inputs_.push_back(dir.string());
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec)) inputs_.push_back(it->path().string());
      if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting keeps the order of files in inputs_
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      // Entry names are relative to the assets folder and use '/' on every platform.
      if (!AddFile(fs::relative(f, assets_, ec).generic_string(), f)) return false;
    }
    return true;
  }

  // An atlas manifest's sheets and its folder of override pictures.
  bool AddAtlasExtras(const std::string& manifestEntry) {
    fs::path manifest = fs::path(assets_) / manifestEntry;
    auto text = ReadWholeFile(manifest.string());
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    auto doc = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(manifestEntry + " is not valid JSON");
    if (auto sheets = doc.find("sheets"); sheets != doc.end() && sheets->is_object()) {
      for (auto& [key, path] : sheets->items()) {
        if (!path.is_string()) return Fail(manifestEntry + ": sheet '" + key + "' is not a path");
        // Sheet paths are relative to atlas/, so "pet.png" becomes "atlas/pet.png".
        std::string entry = "atlas/" + path.get<std::string>();
        if (!IsSafeRelativePath(entry)) return Fail(manifestEntry + ": unsafe sheet path");
        if (!AddFile(entry, fs::path(assets_) / entry)) return false;
      }
    }
    // For "atlas/pet.json" the stem is "pet", which makes atlas/pet the override folder. AddFolder
    // accepts its absence.
    std::string stem = fs::path(manifestEntry).stem().string();
    return AddFolder("atlas/" + stem);
  }

  bool Run(const std::string& bundleDir) {
    fs::path dir(bundleDir);
    fs::path list = dir / "bundle.json";
    auto text = ReadWholeFile(list.string());
    if (!text) return Fail("cannot read " + list.string());
    inputs_.push_back(list.string());
    inputs_.push_back(dir.string());
    auto doc = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail("bundle.json is not a JSON object");
    // Without an "include" key the list is empty, and the bundle holds just the files from its own
    // folder.
    const auto& include = doc.value("include", nlohmann::json::array());
    if (!include.is_array()) return Fail("'include' must be a list");
    for (const auto& item : include) {
      if (!item.is_string()) return Fail("'include' holds something that is not a path");
      std::string path = item.get<std::string>();
      bool folder = !path.empty() && path.back() == '/';
      // The slash has to go before the path check, which refuses an empty last part.
      if (folder) path.pop_back();
      if (!IsSafeRelativePath(path)) return Fail("unsafe path '" + item.get<std::string>() + "'");
      if (folder) {
        if (!AddFolder(path)) return false;
      } else {
        fs::path file = fs::path(assets_) / path;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return Fail("missing " + path);
        if (!AddFile(path, file)) return false;
      }
    }
    // Files kept in the bundle's own folder.
    std::error_code ec;
    std::vector<fs::path> own;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // bundle.json steers the packing and is not packed itself.
      if (it->is_regular_file(ec) && it->path() != list) own.push_back(it->path());
    }
    std::sort(own.begin(), own.end());
    for (const auto& f : own) {
      if (!AddFile(fs::relative(f, dir, ec).generic_string(), f)) return false;
    }
    return true;
  }

  PackResult Finish() { return PackResult{writer_.Finish(), inputs_}; }
  const std::string& Error() const { return error_; }

 private:
  std::string assets_;
  std::string name_;
  std::string error_;
  BundleWriter writer_;
  std::set<std::string> added_;
  std::vector<std::string> inputs_;
};

}  // namespace

std::optional<PackResult> PackBundle(const std::string& assetsDir, const std::string& bundleDir,
                                     std::string* error) {
  std::string name = fs::path(bundleDir).filename().string();
  // A path ending in a slash has an empty filename, so "assets/bundles/pet/" takes its name "pet"
  // from the parent path.
  if (name.empty()) name = fs::path(bundleDir).parent_path().filename().string();
  Packer packer(assetsDir, name);
  if (!packer.Run(bundleDir)) {
    if (error) *error = packer.Error();
    return std::nullopt;
  }
  return packer.Finish();
}
