/*
 * Turns atlas manifests into sprites through SpriteLibrary and checks the result by reading pixels
 * back from an off-screen SDL surface. The tests on shipped assets load the real manifests and
 * draw through PixelProbe, while the ArtPackTest ones write a small sheet, an override picture and
 * a manifest to a temporary folder and load those. A library keeps the atlases it has loaded and
 * the misses it has seen, so each test makes its own and loads before it looks up. The last two
 * tests work without pixels: one loads with a headless renderer, the other resolves a recipe as
 * plain JSON.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/art/ArtRecipe.h"
#include "engine/art/AtlasManifest.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileSource.h"
#include "engine/text/TextEngine.h"

namespace fs = std::filesystem;

namespace {

// InkPixels measures against this colour, so a sprite painted entirely in something close to it
// would count as empty.
constexpr Color kBackground{50, 90, 130, 255};

// Reads a sprite's pixels back by drawing it alone onto an off-screen surface of its size.
class PixelProbe {
 public:
  // The renderer comes first because the text engine and the library are both built on a reference
  // to it.
  PixelProbe() {
    std::string error;
    renderer = SdlRenderer::OpenOffscreen(256, 256, 0, 0, &error);
    text = std::make_unique<TextEngine>(*renderer);
    library = std::make_unique<SpriteLibrary>(*renderer, text.get());
  }
  // The quad takes the region's pixel size, not the sprite's display size, so a 4×4 region shown
  // at 40×40 is still read back texel for texel. The white tint leaves the texture's colours as
  // they are, and pixels outside the quad keep the background.
  PixelImage Draw(const Sprite& sprite) {
    renderer->BeginFrame(kBackground);
    float w = static_cast<float>(sprite.region.w), h = static_cast<float>(sprite.region.h);
    Point c[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    renderer->DrawQuad(sprite.texture.get(), sprite.region, c, {255, 255, 255, 255});
    renderer->EndFrame();
    return renderer->ReadPixels();
  }
  // Members are destroyed in reverse order, so the renderer must stay declared first to outlive
  // the text engine and library that refer to it.
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<TextEngine> text;
  std::unique_ptr<SpriteLibrary> library;
};

// Pixels that differ from the probe's background within the sprite's region.
int InkPixels(const PixelImage& image, const Sprite& sprite) {
  int n = 0;
  // Clamping to the image keeps the reads in bounds when a region is larger than the surface.
  for (int y = 0; y < std::min(sprite.region.h, image.height); ++y) {
    for (int x = 0; x < std::min(sprite.region.w, image.width); ++x) {
      const uint8_t* p = image.rgba.get() + (y * image.width + x) * 4;
      // The three channel differences are added and alpha is ignored. A pixel of (60, 100, 140)
      // differs by 10 + 10 + 10 = 30 and does not count yet; one step more and it does.
      if (std::abs(p[0] - kBackground.r) + std::abs(p[1] - kBackground.g) +
              std::abs(p[2] - kBackground.b) >
          30)
        ++n;
    }
  }
  return n;
}

std::vector<std::string> ManifestNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(std::string(PETNEST_ASSETS_DIR) + "/atlas")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no defined order; sorting makes loads and failure traces come in the
  // same order on each machine.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShippedAtlases, EveryManifestEntryBuildsWithPixels) {
  PixelProbe probe;
  DirectorySource assets(PETNEST_ASSETS_DIR);
  auto names = ManifestNames();
  // Without this list a manifest that vanished would go unnoticed, since the loop below checks
  // just the files it finds.
  for (const char* required :
       {"pet", "build", "roleui", "gk", "wo", "effect", "ui", "role", "img"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  }
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    std::vector<std::string> spriteErrors;
    auto atlas = probe.library->LoadAtlas(name, assets, &error, &spriteErrors);
    ASSERT_TRUE(atlas) << error;
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(spriteErrors.empty()) << spriteErrors.front();
    for (const auto& sprite : atlas->Names()) {
      const Sprite* s = atlas->Find(sprite);
      ASSERT_TRUE(s);
      EXPECT_FALSE(probe.library->IsPlaceholder(*s)) << sprite;
      EXPECT_GT(s->width, 0) << sprite;
      // A region larger than the 256×256 probe is not drawn; it still has to pass the placeholder
      // and width checks above.
      if (s->region.w <= 256 && s->region.h <= 256) {
        EXPECT_GT(InkPixels(probe.Draw(*s), *s), 0) << sprite << " draws nothing";
      }
    }
  }
}

TEST(ShippedAtlases, NamesTheGameBuildsFromTableValuesResolve) {
  PixelProbe probe;
  DirectorySource assets(PETNEST_ASSETS_DIR);
  std::string error;
  for (const auto& name : ManifestNames())
    ASSERT_TRUE(probe.library->LoadAtlas(name, assets, &error)) << error;
  // Atlas and sprite stay separate because sprite names may hold slashes themselves, as in
  // "head/1001_1".
  const std::vector<std::pair<std::string, std::string>> samples = {
      {"pet", "cw_1001_1"},
      {"pet", "cw_1017_3"},
      {"pet", "cw_dog_2"},
      {"ui", "pq_1"},
      {"ui", "pq_4"},
      {"ui", "fishbg_3"},
      {"ui", "fi_1005"},
      {"ui", "cj_7"},
      {"ui", "bd_2003"},
      {"ui", "food2"},
      {"ui", "foodi3"},
      {"ui", "event_3"},
      {"effect", "box3_4"},
      {"effect", "box9_1"},
      {"build", "2001"},
      {"roleui", "h_1001_1"},
      {"roleui", "b2_1003_2"},
      {"roleui", "f_1004_1"},
      {"role", "head/1001_1"},
      {"role", "body_1/1006_4"},
      {"role", "body_2/1007_2"},
      {"role", "foot/1001_1"},
      {"gk", "gou"},
      {"gk", "cha"},
      {"gk", "x7"},
      {"img", "qt/gou"},
      {"img", "big/12"},
      {"wo", "gold_zuan"},
  };
  for (const auto& [atlas, sprite] : samples) {
    // TryFind returns null for an unknown name where Find would hand out the placeholder, so both
    // ways of failing are checked.
    const Sprite* s = probe.library->TryFind(atlas, sprite);
    ASSERT_TRUE(s) << atlas << "/" << sprite;
    EXPECT_FALSE(probe.library->IsPlaceholder(*s)) << atlas << "/" << sprite;
  }
  EXPECT_TRUE(probe.library->Misses().empty());
  // Picture keys go in as one string, in place of the atlas and sprite pair used above.
  for (const char* key : {"img/qt/gou", "img/qt/cha", "img/qt/xiang_1", "img/qt/xiang_2",
                          "img/small/dy_1", "img/small/dy_3", "img/small/daoyu/diao_1",
                          "img/small/daoyu/diao_2", "img/gk/1045/car", "img/big/bg", "img/big/7"}) {
    EXPECT_FALSE(probe.library->IsPlaceholder(probe.library->FindPicture(key))) << key;
  }
}

TEST(ShippedAtlases, SpeciesLookDifferentAndFramesMove) {
  PixelProbe probe;
  DirectorySource assets(PETNEST_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(probe.library->LoadAtlas("pet", assets, &error)) << error;
  auto pixels = [&](const std::string& name) {
    return probe.Draw(probe.library->Find("pet", name));
  };
  // Compares the top left 160×160 pixels, 25,600 in all; index 325 is x = 5, y = 2. The limit of
  // 60 is twice that of InkPixels, so faint shading differences do not count. Both images share
  // one background, so empty areas cancel out.
  auto differ = [](const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int i = 0; i < 160 * 160; ++i) {
      int x = i % 160, y = i / 160;
      const uint8_t* p = a.rgba.get() + (y * a.width + x) * 4;
      const uint8_t* q = b.rgba.get() + (y * b.width + x) * 4;
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++n;
    }
    return n;
  };
  // Two species must differ in about 8% of the compared pixels. Two frames of one pet share most
  // of their picture, so the next check asks for under 1%.
  EXPECT_GT(differ(pixels("cw_1001_1"), pixels("cw_1002_1")), 2000);
  EXPECT_GT(differ(pixels("cw_1001_1"), pixels("cw_1001_3")), 200);
}

TEST(ShippedAtlases, QualityFramesUseTheQualityColours) {
  PixelProbe probe;
  DirectorySource assets(PETNEST_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(probe.library->LoadAtlas("ui", assets, &error)) << error;
  const Color colours[] = {{0x9f, 0xe1, 0x92, 255},
                           {0x92, 0x9f, 0xe1, 255},
                           {0xe2, 0x92, 0xa3, 255},
                           {0xff, 0xb4, 0x75, 255}};
  for (int q = 1; q <= 4; ++q) {
    PixelImage image = probe.Draw(probe.library->Find("ui", "pq_" + std::to_string(q)));
    // Rows are packed at four bytes a pixel, so this is x = 9, y = 75. The tolerance of 12 per
    // channel below leaves room for slight blending.
    const uint8_t* p = image.rgba.get() + (75 * image.width + 9) * 4;  // left edge, inside the rim
    const Color& want = colours[q - 1];
    EXPECT_NEAR(p[0], want.r, 12) << q;
    EXPECT_NEAR(p[1], want.g, 12) << q;
    EXPECT_NEAR(p[2], want.b, 12) << q;
  }
}

TEST(SpriteLookup, MissingSpriteIsAVisiblePlaceholderReportedOnce) {
  PixelProbe probe;
  // An empty but registered atlas separates the two kinds of miss: an unknown sprite in a known
  // atlas, and an unknown atlas.
  auto atlas = std::make_shared<SpriteAtlas>("ui");
  probe.library->Add(atlas);
  const Sprite& a = probe.library->Find("ui", "nope");
  const Sprite& b = probe.library->Find("ui", "nope");
  const Sprite& c = probe.library->Find("missing_atlas", "gold");
  EXPECT_TRUE(probe.library->IsPlaceholder(a));
  EXPECT_EQ(&a, &b);
  EXPECT_TRUE(probe.library->IsPlaceholder(c));
  // Misses are a set keyed "atlas/sprite", so looking up "ui/nope" twice leaves one entry.
  EXPECT_EQ(probe.library->Misses(), (std::set<std::string>{"ui/nope", "missing_atlas/gold"}));
  // Handing out a placeholder must not register it as a real sprite: the same name is still
  // unknown to TryFind.
  EXPECT_EQ(probe.library->TryFind("ui", "nope"), nullptr);
  // Magenta checker: some pixels are bright magenta.
  PixelImage image = probe.Draw(a);
  const uint8_t* p = image.rgba.get();
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 255);
}

// A scratch assets folder with one sheet and one override picture.
class ArtPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder;
    // remove_all clears leftovers from an earlier run that had the same id.
    root = fs::temp_directory_path() / ("petnest_art_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "atlas" / "pack");
    // Sheet 8×4: left half red, right half blue.
    WritePng(root / "atlas" / "pack.png", 8, 4,
             [](int x, int) { return x < 4 ? 0xFF0000FFu : 0x0000FFFFu; });
    // Override for the generated sprite "gen": solid green.
    WritePng(root / "atlas" / "pack" / "gen.png", 6, 6, [](int, int) { return 0x00FF00FFu; });
  }
  void TearDown() override { fs::remove_all(root); }

  // The callback returns a colour as 0xRRGGBBAA, which is how the packed RGBA8888 format reads a
  // 32-bit value on any byte order. It is a plain function pointer, so the lambdas passed in
  // cannot capture.
  static void WritePng(const fs::path& path, int w, int h, uint32_t (*rgba)(int, int)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = rgba(x, y);
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
  }
  void WriteManifest(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load, and each call replaces the previous manifest.
    std::ofstream(root / "atlas" / "pack.json") << text;
  }
  fs::path root;
};

TEST_F(ArtPackTest, SheetRegionsAndOverridesReplaceRecipes) {
  // Each sprite takes another route: "blue" is cut from the sheet, "gen" has a recipe and an
  // override file, and "plain" has just a recipe.
  WriteManifest(R"({"atlas": "pack", "sheets": {"s": "pack.png"}, "sprites": {
      "blue": {"sheet": "s", "rect": [4, 0, 4, 4], "size": [40, 40], "border": [1, 2, 3, 4]},
      "gen": {"size": [30, 30], "layers": [{"shape": "circle", "fill": "#ffffff"}]},
      "plain": {"size": [10, 10], "layers": [{"shape": "rect", "fill": "#ffff00"}]}}})");
  PixelProbe probe;
  DirectorySource source(root.string());
  std::string error;
  std::vector<std::string> spriteErrors;
  ASSERT_TRUE(probe.library->LoadAtlas("pack", source, &error, &spriteErrors)) << error;
  EXPECT_TRUE(spriteErrors.empty());

  const Sprite& blue = probe.library->Find("pack", "blue");
  // The region stays in sheet pixels, while the width comes from "size": 4 pixels of sheet are
  // shown 40 wide.
  EXPECT_EQ(blue.region.x, 4);
  EXPECT_FLOAT_EQ(blue.width, 40);
  EXPECT_FLOAT_EQ(blue.border[3], 4);
  PixelImage image = probe.Draw(blue);
  // The sheet is red left of x = 4, so a region read from the wrong place would show red here.
  EXPECT_EQ(image.rgba[0], 0);
  EXPECT_EQ(image.rgba[2], 255);

  const Sprite& gen = probe.library->Find("pack", "gen");
  EXPECT_FLOAT_EQ(gen.width, 30);  // keeps the recipe's native size
  image = probe.Draw(gen);
  EXPECT_EQ(image.rgba[1], 255);  // the override's green, not the recipe's white
  EXPECT_EQ(image.rgba[0], 0);

  image = probe.Draw(probe.library->Find("pack", "plain"));
  EXPECT_EQ(image.rgba[0], 255);
  EXPECT_EQ(image.rgba[1], 255);
  EXPECT_EQ(image.rgba[2], 0);
}

TEST_F(ArtPackTest, BrokenManifestsAndSpritesNameWhatIsWrong) {
  struct Case {
    std::string manifest;
    std::string atlasError;   // expected in the atlas error ("" = atlas loads)
    std::string spriteError;  // expected in the single sprite error
  };
  // The first four cases reject the whole atlas; the other five load it and fail just sprite "a".
  // In the rectangle case the region starts at x = 6 and is 4 wide, so it ends at 10 on a sheet 8
  // wide.
  const std::vector<Case> cases = {
      {"{not json", "not a JSON object", ""},
      {R"({"atlas": "other", "sprites": {}})", "names itself 'other'", ""},
      {R"({"atlas": "pack", "sprites": {"a": {"style": "none"}}})",
       "sprite 'a': unknown style 'none'", ""},
      {R"({"atlas": "pack", "styles": {"x": {"style": "x"}}, "sprites": {"a": {"style": "x"}}})",
       "refers to itself", ""},
      {R"({"atlas": "pack", "sheets": {"s": "pack.png"}, "sprites": {"a": {"sheet": "s", "rect": [6, 0, 4, 4]}}})",
       "", "atlas 'pack' sprite 'a': 'rect' lies outside"},
      {R"({"atlas": "pack", "sheets": {"s": "gone.png"}, "sprites": {"a": {"sheet": "s", "rect": [0, 0, 4, 4]}}})",
       "", "sprite 'a': sheet 'gone.png' cannot be read"},
      {R"({"atlas": "pack", "sprites": {"a": {"size": [10, 10], "layers": [{"shape": "blob"}]}}})",
       "", "sprite 'a': unknown shape"},
      {R"({"atlas": "pack", "sprites": {"a": {"size": [10, 10], "layers": [{"emoji": "x"}]}}})", "",
       "not in the emoji font"},
      {R"({"atlas": "pack", "sprites": {"a": {"layers": []}}})", "", "'size' must be"},
  };
  // One library serves all the cases, so each load of "pack" has to give its own result whatever
  // the previous case left behind.
  PixelProbe probe;
  DirectorySource source(root.string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.manifest);
    WriteManifest(c.manifest);
    std::string error;
    std::vector<std::string> spriteErrors;
    auto atlas = probe.library->LoadAtlas("pack", source, &error, &spriteErrors);
    if (!c.atlasError.empty()) {
      EXPECT_FALSE(atlas);
      EXPECT_NE(error.find(c.atlasError), std::string::npos) << error;
      // The message must also name the atlas, and with no atlas there are no sprite errors to look
      // at.
      EXPECT_NE(error.find("pack"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(atlas) << error;
    // This has to be an ASSERT because the next line reads element 0.
    ASSERT_EQ(spriteErrors.size(), 1u);
    EXPECT_NE(spriteErrors[0].find(c.spriteError), std::string::npos) << spriteErrors[0];
    EXPECT_TRUE(probe.library->IsPlaceholder(probe.library->Find("pack", "a")));
  }
  std::string error;
  EXPECT_FALSE(probe.library->LoadAtlas("absent", source, &error));
  EXPECT_NE(error.find("atlas/absent.json"), std::string::npos) << error;
}

TEST(HeadlessAtlas, SpritesGetSizedTexturesWithoutDrawing) {
  HeadlessRenderer renderer;
  TextEngine text(renderer);
  SpriteLibrary library(renderer, &text);
  DirectorySource assets(PETNEST_ASSETS_DIR);
  std::string error;
  ASSERT_TRUE(library.LoadAtlas("ui", assets, &error)) << error;
  const Sprite* gold = library.TryFind("ui", "gold");
  ASSERT_TRUE(gold && gold->texture);
  EXPECT_FLOAT_EQ(gold->width, 80);
  // Region and display width are both 80 here, one texel per unit. The texture may be wider than
  // the region but must contain it.
  EXPECT_EQ(gold->region.w, 80);
  EXPECT_LE(gold->region.x + gold->region.w, gold->texture->Width());
}

TEST(ArtRecipes, PicksAndSubstitutions) {
  // "$1" reads the recipe's own "1" key, "1003_2". By default a pick uses the number before the
  // underscore, 1003, while "digits": "all" joins all the digits into 10032.
  auto recipe = nlohmann::json::parse(R"({
      "size": [10, 10], "1": "1003_2",
      "emoji": {"pick": "$1", "from": ["a", "b", "c", "d"]},
      "hat": {"pick": "$1", "from": ["a", "b", "c", "d"], "digits": "all"},
      "layers": [{"emoji": "$emoji"}, {"glyph": "$missing", "size": 4}, {"shape": "rect", "fill": "$absent"}]})");
  auto resolved = ResolveRecipe(recipe, "cw_1003_2");
  EXPECT_EQ(resolved["emoji"], "c");         // (1003 − 1) mod 4 = 2
  EXPECT_EQ(resolved["hat"], "d");           // (10032 − 1) mod 4 = 3
  ASSERT_EQ(resolved["layers"].size(), 2u);  // the glyph layer without a glyph is left out
  EXPECT_EQ(resolved["layers"][0]["emoji"], "c");
  // An unknown variable removes just its own field when the layer can do without it, so the
  // rectangle stays and loses its fill.
  EXPECT_FALSE(resolved["layers"][1].contains("fill"));
  EXPECT_EQ(resolved["name"], "cw_1003_2");
}

}  // namespace
