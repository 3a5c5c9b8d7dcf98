#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Packs a resource bundle from its source folder assets/bundles/<name>/:
//   bundle.json  {"include": ["atlas/pet.json", "prefab/", …]}
//                paths relative to the assets folder; a file must exist, a folder (ending
//                in '/') is packed whole when present. An included atlas manifest brings its
//                sheets and its override folder atlas/<atlas>/ along.
//   other files  in the source folder are packed too, under their path inside it.
// Entries keep their asset paths ("atlas/pet.json"), so a bundle reads like the assets folder.
struct PackResult {
  std::vector<uint8_t> bytes;
  std::vector<std::string> inputs;  // every file and folder read (for build dependencies)
};

// None with `error` set (naming the bundle and the path) when something is missing or bad.
std::optional<PackResult> PackBundle(const std::string& assetsDir, const std::string& bundleDir,
                                     std::string* error);
