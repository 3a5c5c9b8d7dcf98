// Painted atlas pages kept between runs: a start from the cache shows exactly the pictures a
// start that paints them does, and a cache that is damaged, stale or cut short is never
// believed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/art/AtlasCache.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/text/TextEngine.h"

namespace fs = std::filesystem;

namespace {

// One start: its own renderer, text and library, with the cache in `folder`.
struct Start {
  explicit Start(const std::string& folder) {
    std::string error;
    renderer = SdlRenderer::OpenOffscreen(256, 256, 0, 0, &error);
    text = std::make_unique<TextEngine>(*renderer);
    library = std::make_unique<SpriteLibrary>(*renderer, text.get());
    library->SetCacheFolder(folder);
  }
  // The sprite drawn alone at its own size, read back.
  PixelImage Draw(const std::string& atlas, const std::string& name) {
    const Sprite* s = library->TryFind(atlas, name);
    EXPECT_TRUE(s) << atlas << "/" << name;
    if (!s) return {};
    renderer->BeginFrame({0, 0, 0, 255});
    const float w = static_cast<float>(s->region.w), h = static_cast<float>(s->region.h);
    const Point c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    renderer->DrawQuad(s->texture.get(), s->region, c, {255, 255, 255, 255});
    renderer->EndFrame();
    return renderer->ReadPixels();
  }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<TextEngine> text;
  std::unique_ptr<SpriteLibrary> library;
};

bool SamePixels(const PixelImage& a, const PixelImage& b) {
  return a.width == b.width && a.height == b.height && a.rgba && b.rgba &&
         std::memcmp(a.rgba.get(), b.rgba.get(), static_cast<size_t>(a.width) * a.height * 4) == 0;
}

const char* kManifest = R"({
  "atlas": "cached",
  "sprites": {
    "badge": {"size": [60, 60], "layers": [{"shape": "circle", "fill": "#e04040",
                                            "outline": "#ffffff", "outlineWidth": 3}]},
    "word": {"size": [120, 48], "layers": [{"shape": "roundrect", "fill": "#ffd080",
                                           "radius": 12}, {"text": "宠物", "size": 30,
                                           "color": "#402000"}]}
  }
})";

class AtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("petnest-art-cache-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "atlas");
    std::ofstream(root / "assets" / "atlas" / "cached.json") << kManifest;
  }
  void TearDown() override { fs::remove_all(root); }
  std::string Folder() const { return (root / "cache").string(); }
  fs::path CacheFile() const { return root / "cache" / "atlas-cached.pages"; }
  // Loads the atlas on a new start and draws both sprites. Whether it paints them or finds them
  // kept, its pages take memory only when first drawn: a start that paints keeps them and
  // reads them back as a later start does.
  std::vector<PixelImage> Load(const std::string& folder = "") {
    Start start(folder.empty() ? Folder() : folder);
    DirectorySource assets((root / "assets").string());
    std::string error;
    EXPECT_TRUE(start.library->LoadAtlas("cached", assets, &error)) << error;
    const Sprite* badge = start.library->TryFind("cached", "badge");
    if (badge && folder.empty()) {
      EXPECT_TRUE(static_cast<const SdlTexture*>(badge->texture.get())->Pending());
    }
    std::vector<PixelImage> drawn;
    for (const char* name : {"badge", "word"}) drawn.push_back(start.Draw("cached", name));
    return drawn;
  }
  fs::path root;
};

TEST_F(AtlasCacheTest, AStartFromTheCacheDrawsWhatPaintingDraws) {
  Start painter("");  // no cache: painted
  DirectorySource assets((root / "assets").string());
  std::string error;
  ASSERT_TRUE(painter.library->LoadAtlas("cached", assets, &error)) << error;
  const PixelImage badge = painter.Draw("cached", "badge"), word = painter.Draw("cached", "word");

  auto first = Load();  // paints and keeps
  ASSERT_TRUE(fs::exists(CacheFile()));
  const auto written = fs::last_write_time(CacheFile());
  auto second = Load();  // from the cache
  EXPECT_EQ(fs::last_write_time(CacheFile()), written) << "a good cache was written again";
  for (const auto* run : {&first, &second}) {
    EXPECT_TRUE(SamePixels((*run)[0], badge));
    EXPECT_TRUE(SamePixels((*run)[1], word));
  }
}

// A cache that cannot be written costs only the painting: the pictures are the painted ones.
TEST_F(AtlasCacheTest, ACacheThatCannotBeWrittenStillShowsThePaintedPictures) {
  const auto painted = Load();
  std::ofstream(root / "not-a-folder") << "a file where the cache folder should be";
  const auto unkept = Load((root / "not-a-folder").string());
  EXPECT_TRUE(SamePixels(unkept[0], painted[0]));
  EXPECT_TRUE(SamePixels(unkept[1], painted[1]));
}

// Whatever happened to the file, the pictures are the painted ones.
TEST_F(AtlasCacheTest, ADamagedOrStaleCacheIsNotBelieved) {
  const auto painted = Load();
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
  };
  const std::vector<Damage> damages = {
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
  for (const Damage& d : damages) {
    d.apply(CacheFile());
    const auto again = Load();
    EXPECT_TRUE(SamePixels(again[0], painted[0])) << d.what;
    EXPECT_TRUE(SamePixels(again[1], painted[1])) << d.what;
    Load();  // a damaged file is written anew, or its damaged page painted when drawn
    EXPECT_TRUE(SamePixels(Load()[1], painted[1])) << d.what;
  }
  // A changed manifest is another key: its new picture, not the kept one.
  std::string changed = kManifest;
  changed.replace(changed.find("#e04040"), 7, "#40e040");
  std::ofstream(root / "assets" / "atlas" / "cached.json", std::ios::trunc) << changed;
  EXPECT_FALSE(SamePixels(Load()[0], painted[0])) << "a stale page was shown";
}

}  // namespace
