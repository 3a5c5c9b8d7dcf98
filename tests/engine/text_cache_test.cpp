// Drawn texts kept between runs: a start that takes a label from the cache shows exactly what
// drawing it shows, and a damaged or stale cache is never believed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/text/TextEngine.h"
#include "support/KeptFiles.h"

namespace fs = std::filesystem;

namespace {

struct Label {
  std::string text;
  TextStyle style;
};

// A wrapped label whose lines break elsewhere once "宠物小窝" is a kept word.
Label Wrapped() {
  Label l{"我们的宠物小窝真好", {}};
  l.style.fontSize = 24;
  l.style.wrapWidth = 130;
  return l;
}

std::vector<Label> Labels() {
  Label outlined{"金币 12,345", {}};
  outlined.style.outlineWidth = 2;
  outlined.style.outlineColor = {40, 20, 0, 255};
  outlined.style.color = {255, 220, 80, 255};
  return {{"宠物小窝 🐶", {}}, outlined, Wrapped()};
}

// One start: its own renderer and text engine, drawn texts kept in `folder` (empty: none).
struct Start {
  explicit Start(const std::string& folder, const std::vector<std::string>& words = {}) {
    std::string error;
    renderer = SdlRenderer::OpenOffscreen(320, 160, 0, 0, &error);
    text = std::make_unique<TextEngine>(*renderer);
    if (!words.empty()) text->KeepWords(words);
    text->KeepPicturesIn(folder);
  }
  // The label drawn alone at its own size, read back.
  PixelImage Draw(const Label& label) {
    auto sprite = text->Render(label.text, label.style);
    EXPECT_TRUE(sprite && sprite->texture) << label.text;
    if (!sprite || !sprite->texture) return {};
    EXPECT_EQ(sprite->width, static_cast<float>(sprite->region.w));
    return keptfiles::DrawAlone(*renderer, sprite->texture.get(), sprite->region);
  }
  std::vector<PixelImage> DrawAll(const std::vector<Label>& labels) {
    std::vector<PixelImage> drawn;
    for (const Label& l : labels) drawn.push_back(Draw(l));
    return drawn;
  }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<TextEngine> text;
};

using keptfiles::SamePixels;

class TextCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { root = keptfiles::ScratchFolder("petnest-text-cache"); }
  void TearDown() override { fs::remove_all(root); }
  std::string Folder() const { return root.string(); }
  fs::path File() const { return root / "atlas-texts.pictures"; }
  std::vector<PixelImage> Load() { return Start(Folder()).DrawAll(Labels()); }
  fs::path root;
};

TEST_F(TextCacheTest, AKeptLabelIsWhatDrawingItShows) {
  Start drawer("");
  if (!drawer.text->HasTextFont()) GTEST_SKIP() << "no text font on this machine";
  const auto drawn = drawer.DrawAll(Labels());
  const auto first = Load();  // drawn and kept
  ASSERT_TRUE(fs::exists(File()));
  const auto size = fs::file_size(File());
  const auto second = Load();  // from the cache
  EXPECT_EQ(fs::file_size(File()), size) << "a kept label was kept again";
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(SamePixels(first[i], drawn[i])) << i;
    EXPECT_TRUE(SamePixels(second[i], drawn[i])) << i;
  }
}

TEST_F(TextCacheTest, ADamagedFileIsNotBelievedAndIsMended) {
  if (!Start("").text->HasTextFont()) GTEST_SKIP() << "no text font on this machine";
  const auto drawn = Load();
  const auto damages = keptfiles::Damages();
  for (const keptfiles::Damage& d : damages) {
    Load();
    d.apply(File());
    const auto again = Load();
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(SamePixels(again[i], drawn[i])) << d.what;
    const auto mended = fs::file_size(File());
    const auto last = Load();
    EXPECT_EQ(fs::file_size(File()), mended) << "not mended: " << d.what;
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(SamePixels(last[i], drawn[i])) << d.what;
  }
}

// Kept words move line breaks: a label kept under other words is drawn anew.
TEST_F(TextCacheTest, OtherKeptWordsAreAnotherKey) {
  const std::vector<std::string> words = {"宠物小窝"};
  Start plain(""), keeping("", words);
  if (!plain.text->HasTextFont()) GTEST_SKIP() << "no text font on this machine";
  const PixelImage before = plain.Draw(Wrapped()), after = keeping.Draw(Wrapped());
  ASSERT_FALSE(SamePixels(before, after)) << "the kept word does not change the breaks";
  Start(Folder()).Draw(Wrapped());
  EXPECT_TRUE(SamePixels(Start(Folder(), words).Draw(Wrapped()), after));
  EXPECT_TRUE(SamePixels(Start(Folder()).Draw(Wrapped()), before));
}

}  // namespace
