// The shipped pictures say what they are: every species of the pet table has its own look,
// every fish and every building skin its own thumbnail, and no emoji picture is cut off by
// its own canvas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/art/ArtRecipe.h"
#include "engine/art/AtlasManifest.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/PixelImageOps.h"
#include "engine/text/TextEngine.h"

namespace {

// Reads a JSON file below the assets folder fixed at build time. A missing or broken file makes
// the parser throw, which gtest reports as a failure of the test that asked.
nlohmann::json Load(const std::string& file) {
  std::ifstream in(std::string(PETNEST_ASSETS_DIR) + "/" + file);
  return nlohmann::json::parse(in);
}

// Parses one atlas description. On failure it records the parser's message and hands back an empty
// manifest, so the caller goes on without reading a missing value.
AtlasManifest Manifest(const std::string& atlas) {
  std::ifstream in(std::string(PETNEST_ASSETS_DIR) + "/atlas/" + atlas + ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto m = AtlasManifest::Parse(text.str(), atlas, &error);
  EXPECT_TRUE(m) << error;
  return m ? *m : AtlasManifest();
}

class ShippedArtTest : public ::testing::Test {
 protected:
  // The sprite as the atlas paints it (an entry of its own, else the pattern that makes it).
  PixelImage Paint(const AtlasManifest& m, const std::string& name) {
    nlohmann::json recipe;
    // An entry of its own wins over a pattern. A name with neither leaves the recipe null.
    if (auto it = m.sprites.find(name); it != m.sprites.end()) {
      recipe = it->second.recipe;
    } else if (auto made = m.PatternRecipe(name)) {
      recipe = *made;
    }
    std::string error;
    PixelImage image = PaintRecipe(ResolveRecipe(recipe, name), &text, &error);
    EXPECT_TRUE(error.empty()) << m.atlas << "/" << name << ": " << error;
    return image;
  }
  // An 8 × 8 summary of the picture: the average colour (alpha-weighted) of each cell.
  static std::vector<float> Thumb(const PixelImage& p) {
    // 64 cells of four floats: three colour sums, then the alpha sum.
    std::vector<float> out(8 * 8 * 4, 0);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const uint8_t* q = p.rgba.get() + (y * p.width + x) * 4;
        // Whole-number division spreads the pixels over cells 0 to 7. In a picture 100 high, row
        // 12 gives 96 / 100 = 0 and row 13 gives 104 / 100 = 1.
        float* cell = &out[((y * 8 / p.height) * 8 + x * 8 / p.width) * 4];
        // Weighted by alpha, so the hidden colour of a transparent pixel adds nothing.
        for (int c = 0; c < 3; ++c) cell[c] += q[c] * q[3] / 255.0f;
        cell[3] += q[3];
      }
    // Every cell is divided by the mean number of pixels in a cell, not by its own count. At 100 ×
    // 100 that is 156.25, while the cells really hold 144 to 169.
    const float n = static_cast<float>(p.width * p.height) / 64;
    for (float& v : out) v /= n;
    return out;
  }
  // Mean absolute difference over the 256 numbers, on a scale of 0 to 255. Both summaries must
  // have the same length, since `b` is read by the size of `a`. A result above 4 needs a total
  // above 1024, so a small local change is not enough.
  static float Difference(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / static_cast<float>(a.size());
  }
  // The pictures side by side on white, eight to a row, in build/screenshots/<file> to look at.
  static void WriteSheet(const std::vector<PixelImage>& pictures, const std::string& file) {
    const int cell = 170, columns = 8;
    // Rounds up, so 8 pictures take one row and 9 take two.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    PixelImage sheet = MakeImage(cell * columns, cell * rows);
    // 255 in every byte is white and fully opaque.
    std::fill_n(sheet.rgba.get(), static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    for (size_t i = 0; i < pictures.size(); ++i) {
      const PixelImage& p = pictures[i];
      // Shrinks the longer side to 160 and never enlarges: 320 × 200 gets 0.5 and becomes 160 ×
      // 100. With the offset of 5, that leaves a margin inside the 170 cell.
      const float k = std::min(1.0f, 160.0f / static_cast<float>(std::max(p.width, p.height)));
      DrawImageScaled(sheet, p, static_cast<float>(i % columns * cell + 5),
                      static_cast<float>(i / columns * cell + 5), p.width * k, p.height * k);
    }
    const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // The surface borrows the sheet's pixels without copying them, so the sheet has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        sheet.rgba.get(), sheet.width, sheet.height, 32, sheet.width * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SavePNG(surface, (dir / file).string().c_str()), 0);
    SDL_FreeSurface(surface);
  }
  // Every two of `names` differ by more than `least` (mean difference of their summaries).
  void ExpectAllDiffer(const std::string& atlas, const std::vector<std::string>& names,
                       const std::vector<std::string>& labels, float least,
                       const std::string& sheet) {
    const AtlasManifest m = Manifest(atlas);
    std::vector<std::vector<float>> thumbs;
    std::vector<PixelImage> pictures;
    for (const auto& n : names) {
      pictures.push_back(Paint(m, n));
      thumbs.push_back(Thumb(pictures.back()));
    }
    // Written before the comparisons, so the sheet is there to look at when they fail.
    WriteSheet(pictures, sheet);
    // Takes each pair once. `labels` runs parallel to `names` and is used only in the message.
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_GT(Difference(thumbs[i], thumbs[j]), least)
            << labels[i] << " (" << names[i] << ") looks like " << labels[j] << " (" << names[j]
            << ")";
  }

  // Declared before the text engine, which is built on it and so must be destroyed first.
  HeadlessRenderer renderer;
  TextEngine text{renderer};
};

TEST_F(ShippedArtTest, EveryPetSpeciesHasAPictureOfItsOwn) {
  const auto pets = Load("config/pet.json");
  const auto species = Load("atlas/pet.json")["styles"]["species"];
  // Each of these tables needs one entry per species, so a new pet means extending all seven.
  for (const char* key : {"emoji", "tint", "tintAmount", "tintGain", "like", "disc", "rim"}) {
    ASSERT_TRUE(species[key].is_object()) << key;
    EXPECT_EQ(species[key]["from"].size(), pets.size()) << key << ": one entry per species";
  }
  std::vector<std::string> names, labels;
  for (const auto& pet : pets) {
    names.push_back(pet["img"].get<std::string>() + "_1");
    labels.push_back(pet["sname"]);
  }
  ExpectAllDiffer("pet", names, labels, 4, "art_pets.png");
}

TEST_F(ShippedArtTest, EveryFishAndEverySkinHasAThumbnailOfItsOwn) {
  std::vector<std::string> names, labels;
  for (const auto& fish : Load("config/fish.json")) {
    names.push_back("fi_" + fish["img"].get<std::string>());
    labels.push_back(fish["sname"]);
  }
  ExpectAllDiffer("ui", names, labels, 4, "art_fish.png");
  // The lists are used again; fish left in them would be compared with the skins.
  names.clear();
  labels.clear();
  for (const auto& skin : Load("config/buildSkin.json")) {
    names.push_back("bd_" + std::to_string(skin["img"].get<int>()));
    labels.push_back("skin " + std::to_string(skin["id"].get<int>()));
  }
  ExpectAllDiffer("ui", names, labels, 4, "art_skins.png");
}

// A picture made of emoji alone shows them whole: nothing opaque on its outermost pixels.
TEST_F(ShippedArtTest, EmojiPicturesAreNotCutByTheirCanvas) {
  for (const char* atlas : {"gk", "pet", "build", "effect"}) {
    const AtlasManifest m = Manifest(atlas);
    for (const auto& [name, entry] : m.sprites) {
      const auto& layers = entry.recipe["layers"];
      // A missing or empty layer list does not count as emoji only, and one layer of another sort
      // is enough to skip the sprite.
      bool emojiOnly = layers.is_array() && !layers.empty();
      for (const auto& layer : layers) emojiOnly = emojiOnly && layer.contains("emoji");
      if (!emojiOnly) continue;
      const PixelImage p = Paint(m, name);
      int edge = 0;
      // Counts edge pixels with alpha above 200, so soft antialiased rims pass. Both loops visit
      // the corners, so one opaque corner counts as 2 towards the limit of 4.
      for (int x = 0; x < p.width; ++x)
        edge += (p.rgba[x * 4 + 3] > 200) + (p.rgba[((p.height - 1) * p.width + x) * 4 + 3] > 200);
      for (int y = 0; y < p.height; ++y)
        edge += (p.rgba[y * p.width * 4 + 3] > 200) +
                (p.rgba[(y * p.width + p.width - 1) * 4 + 3] > 200);
      EXPECT_LT(edge, 4) << atlas << "/" << name << " is cut at its edge";
    }
  }
}

}  // namespace
