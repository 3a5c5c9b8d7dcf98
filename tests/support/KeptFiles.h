#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

// What the tests of files kept between runs (painted art, drawn texts) share: a scratch folder
// per test, a picture drawn alone and read back, and the ways a kept file gets damaged.
namespace keptfiles {

namespace fs = std::filesystem;

// A fresh folder named after the running test.
inline fs::path ScratchFolder(const std::string& prefix) {
  fs::path root =
      fs::temp_directory_path() / (prefix + "-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  return root;
}

// `region` of `texture` drawn alone at its own size on `renderer`, read back.
inline PixelImage DrawAlone(SdlRenderer& renderer, const Texture* texture, const RectI& region) {
  renderer.BeginFrame({0, 0, 0, 255});
  const float w = static_cast<float>(region.w), h = static_cast<float>(region.h);
  const Point c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  renderer.DrawQuad(texture, region, c, {255, 255, 255, 255});
  renderer.EndFrame();
  return renderer.ReadPixels();
}

inline bool SamePixels(const PixelImage& a, const PixelImage& b) {
  return a.width == b.width && a.height == b.height && a.rgba && b.rgba &&
         std::memcmp(a.rgba.get(), b.rgba.get(), static_cast<size_t>(a.width) * a.height * 4) == 0;
}

struct Damage {
  const char* what;
  std::function<void(const fs::path&)> apply;
};

// A file cut short, one of its last pixels changed, replaced by garbage, emptied.
inline std::vector<Damage> Damages() {
  return {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"a pixel changed",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(fs::file_size(f) - 5));
         io.put('\x5a');
       }},
      {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "not a page"; }},
      {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
  };
}

}  // namespace keptfiles
