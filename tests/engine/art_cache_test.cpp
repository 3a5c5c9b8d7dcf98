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
#include "support/KeptFiles.h"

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
    return s ? keptfiles::DrawAlone(*renderer, s->texture.get(), s->region) : PixelImage{};
  }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<TextEngine> text;
  std::unique_ptr<SpriteLibrary> library;
};

using keptfiles::SamePixels;

const char* kManifest = R"({
  "atlas": "cached",
  "sprites": {
    "badge": {"size": [60, 60], "layers": [{"shape": "circle", "fill": "#e04040",
                                            "outline": "#ffffff", "outlineWidth": 3}]},
    "word": {"size": [120, 48], "layers": [{"shape": "roundrect", "fill": "#ffd080",
                                           "radius": 12}, {"text": "宠物", "size": 30,
                                           "color": "#402000"}]}
  },
  "patterns": [
    {"match": "dot_*", "size": [40, 40], "tone": {"pick": "$1", "from": ["#2060e0", "#20a040"]},
     "layers": [{"shape": "circle", "fill": "$tone"}, {"text": "$1", "size": 20}]}
  ]
})";

class AtlasCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = keptfiles::ScratchFolder("petnest-art-cache");
    fs::create_directories(root / "assets" / "atlas");
    std::ofstream(root / "assets" / "atlas" / "cached.json") << kManifest;
  }
  void TearDown() override { fs::remove_all(root); }
  std::string Folder() const { return (root / "cache").string(); }
  fs::path CacheFile() const { return root / "cache" / "atlas-cached.pages"; }
  fs::path PicturesFile() const { return root / "cache" / "atlas-cached.pictures"; }
  // Loads the atlas on a new start (from the cache in `folder`) and draws `names`: by
  // default both listed sprites and a pattern sprite. Whether it paints them or finds them
  // kept, its pages take memory only when first drawn: a start that paints keeps them and
  // reads them back as a later start does.
  std::vector<PixelImage> Load(std::vector<std::string> names = {"badge", "word", "dot_1"},
                               const std::string& folder = "-") {
    Start start(folder == "-" ? Folder() : folder);
    DirectorySource assets((root / "assets").string());
    std::string error;
    EXPECT_TRUE(start.library->LoadAtlas("cached", assets, &error)) << error;
    const Sprite* badge = start.library->TryFind("cached", "badge");
    if (badge && folder == "-") {
      EXPECT_TRUE(static_cast<const SdlTexture*>(badge->texture.get())->Pending());
    }
    std::vector<PixelImage> drawn;
    for (const std::string& name : names) drawn.push_back(start.Draw("cached", name));
    return drawn;
  }
  fs::path root;
};

TEST_F(AtlasCacheTest, AStartFromTheCacheDrawsWhatPaintingDraws) {
  const auto painted = Load({"badge", "word", "dot_1"}, "");  // no cache: painted
  auto first = Load();                                        // paints and keeps
  ASSERT_TRUE(fs::exists(CacheFile()));
  ASSERT_TRUE(fs::exists(PicturesFile()));
  const auto written = fs::last_write_time(CacheFile());
  const auto picturesSize = fs::file_size(PicturesFile());
  auto second = Load();  // from the cache
  EXPECT_EQ(fs::last_write_time(CacheFile()), written) << "a good cache was written again";
  EXPECT_EQ(fs::file_size(PicturesFile()), picturesSize) << "a kept picture was kept again";
  for (const auto* run : {&first, &second})
    for (size_t i = 0; i < painted.size(); ++i) EXPECT_TRUE(SamePixels((*run)[i], painted[i])) << i;
}

// Pattern sprites are kept as they are first painted: a start that asks for a new one adds
// it to what is kept, and both then come from the cache.
TEST_F(AtlasCacheTest, NewPatternSpritesAreAddedToWhatIsKept) {
  const auto painted = Load({"dot_1", "dot_2"}, "");
  Load({"dot_1"});
  const auto one = fs::file_size(PicturesFile());
  Load({"dot_2", "dot_1"});
  const auto two = fs::file_size(PicturesFile());
  EXPECT_GT(two, one);
  const auto again = Load({"dot_1", "dot_2"});
  EXPECT_EQ(fs::file_size(PicturesFile()), two) << "a kept picture was kept again";
  EXPECT_TRUE(SamePixels(again[0], painted[0]));
  EXPECT_TRUE(SamePixels(again[1], painted[1]));
  EXPECT_FALSE(SamePixels(again[0], again[1]));
}

// A cache that cannot be written costs only the painting: the pictures are the painted ones.
TEST_F(AtlasCacheTest, ACacheThatCannotBeWrittenStillShowsThePaintedPictures) {
  const auto painted = Load();
  std::ofstream(root / "not-a-folder") << "a file where the cache folder should be";
  const auto unkept = Load({"badge", "word", "dot_1"}, (root / "not-a-folder").string());
  EXPECT_TRUE(SamePixels(unkept[0], painted[0]));
  EXPECT_TRUE(SamePixels(unkept[1], painted[1]));
}

// Whatever happened to the file, the pictures are the painted ones.
TEST_F(AtlasCacheTest, ADamagedOrStaleCacheIsNotBelieved) {
  const auto painted = Load();
  const auto damages = keptfiles::Damages();
  for (const keptfiles::Damage& d : damages) {
    d.apply(CacheFile());
    const auto again = Load();
    EXPECT_TRUE(SamePixels(again[0], painted[0])) << d.what;
    EXPECT_TRUE(SamePixels(again[1], painted[1])) << d.what;
    Load();  // a damaged file is written anew, or its damaged page painted when drawn
    EXPECT_TRUE(SamePixels(Load()[1], painted[1])) << d.what;
  }
  // The same for the kept pattern pictures.
  for (const keptfiles::Damage& d : damages) {
    Load();
    d.apply(PicturesFile());
    EXPECT_TRUE(SamePixels(Load()[2], painted[2])) << "pictures " << d.what;
    const auto repaired = fs::file_size(PicturesFile());  // painted once more and kept
    EXPECT_TRUE(SamePixels(Load()[2], painted[2])) << "pictures " << d.what;
    EXPECT_EQ(fs::file_size(PicturesFile()), repaired) << "not mended: " << d.what;
  }
  // A changed manifest is another key: its new picture, not the kept one.
  std::string changed = kManifest;
  changed.replace(changed.find("#e04040"), 7, "#40e040");
  std::ofstream(root / "assets" / "atlas" / "cached.json", std::ios::trunc) << changed;
  EXPECT_FALSE(SamePixels(Load()[0], painted[0])) << "a stale page was shown";
}

}  // namespace
