/*
 * Tests the path of game data from loose files to packed bundles and back to lookups by key.
 * Bundles are built in memory, reopened, cut short and damaged byte by byte, and each failure must
 * name the bundle and the cause. The packer and the store run on small file trees in the temp
 * folder, which their fixtures create before each test and delete after it. One test instead opens
 * the bundles the build has produced, so it needs a finished build.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/art/SpriteLibrary.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/Bundle.h"
#include "engine/resources/BundlePacker.h"
#include "engine/resources/FileSource.h"
#include "engine/resources/ResourceStore.h"
#include "engine/text/TextEngine.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Four entries that cover plain text, a nested folder, an empty file and binary data. The damage
// test relies on this content: "atlas/pet.json" must sort first and be 14 characters long for its
// byte positions to fit.
std::vector<uint8_t> SampleBundle() {
  BundleWriter w;
  EXPECT_TRUE(w.Add("atlas/pet.json", Bytes("{\"atlas\": \"pet\"}")));
  EXPECT_TRUE(w.Add("prefab/scene/GameView.json", Bytes("{}")));
  EXPECT_TRUE(w.Add("empty.txt", {}));
  std::vector<uint8_t> binary(300);
  // The values wrap at 256, and as 7 shares no factor with 256 the 300 bytes hold every byte
  // value, zero included. Code that treats the data as a C string would cut it short.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>(i * 7);
  EXPECT_TRUE(w.Add("img/raw.bin", binary));
  return w.Finish();
}

TEST(Bundles, RoundTrip) {
  std::string error;
  auto bundle = Bundle::FromBytes("sample", SampleBundle(), &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->Name(), "sample");
  EXPECT_EQ(bundle->EntryCount(), 4u);
  EXPECT_EQ(bundle->ReadText("atlas/pet.json"), "{\"atlas\": \"pet\"}");
  // An empty entry is found and has size 0, whereas a missing one, as "nope" below, gives no
  // value.
  EXPECT_EQ(bundle->ReadFile("empty.txt")->size(), 0u);
  auto raw = bundle->ReadFile("img/raw.bin");
  ASSERT_TRUE(raw);
  ASSERT_EQ(raw->size(), 300u);
  // 299 × 7 is 2093, which wraps to 45.
  EXPECT_EQ((*raw)[299], static_cast<uint8_t>(299 * 7));
  EXPECT_FALSE(bundle->ReadFile("nope"));
  EXPECT_TRUE(bundle->Exists("prefab/scene/GameView.json"));
  EXPECT_EQ(bundle->List("prefab"), (std::vector<std::string>{"prefab/scene/GameView.json"}));
  EXPECT_EQ(bundle->List("").size(), 4u);
}

TEST(Bundles, WriterRefusesUnsafeAndRepeatedPaths) {
  BundleWriter w;
  EXPECT_TRUE(w.Add("a/b.txt", {}));
  EXPECT_FALSE(w.Add("a/b.txt", {}));
  // Refused are the empty path, absolute paths, "." and ".." segments, empty segments, backslashes
  // and a trailing slash.
  for (const char* bad : {"", "/abs", "../up", "a/../b", "a//b", "a\\b", "./a", "a/"}) {
    EXPECT_FALSE(w.Add(bad, {})) << bad;
  }
}

TEST(Bundles, EveryTruncationIsAnErrorNamingTheBundle) {
  std::vector<uint8_t> good = SampleBundle();
  // Stops one short of the full size, so the shortest input is empty and the longest lacks just
  // its last byte.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    std::string error;
    EXPECT_FALSE(Bundle::FromBytes("atlas", cut, &error)) << n;
    // rfind with position 0 matches at the start only, so the message has to begin with this
    // prefix.
    EXPECT_EQ(error.rfind("bundle 'atlas': ", 0), 0u) << n << ": " << error;
  }
  std::string error;
  Bundle::FromBytes("atlas", std::vector<uint8_t>(good.begin(), good.end() - 10), &error);
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

// Rebuilds the header checksum after a hand edit, so the edit reaches the deeper checks.
void Reseal(std::vector<uint8_t>& bytes) {
  // The checksum covers everything after the 24 byte header and sits in bytes 20 to 23, lowest
  // byte first: 0x11223344 is stored as 44 33 22 11.
  uint32_t crc = Crc32(bytes.data() + 24, bytes.size() - 24);
  for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

// Each edit is aimed at one check. Those that should get past the checksum reseal the header, and
// the message must then give the specific reason rather than a general one.
TEST(Bundles, DamageIsAnErrorNamingWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
      {"version",
       [](auto& b) {
         b[4] = 9;
         Reseal(b);
       },
       "unsupported version 9"},
      {"a data byte", [](auto& b) { b.back() ^= 0xFF; }, "checksum mismatch"},
      {"an entry's bytes",
       [](auto& b) {
         // With the header resealed the overall checksum agrees again, so it is left to the
         // entry's own check to notice the flipped byte.
         b.back() ^= 0xFF;
         Reseal(b);
       },
       "is damaged"},
      {"an entry path",
       [](auto& b) {
         // The first entry path ("atlas/pet.json", sorted first) becomes "../as/pet.json".
         b[26] = '.';
         b[27] = '.';
         b[28] = '/';
         Reseal(b);
       },
       "unsafe entry path"},
      {"an entry offset",
       [](auto& b) {
         // The path text starts at byte 26 and is 14 long, so this is byte 47, part of the entry's
         // offset. Setting it to 0x7F moves the entry far beyond the data.
         b[26 + 14 + 7] = 0x7F;
         Reseal(b);
       },
       "lies outside the data"},
      {"the entry count",
       [](auto& b) {
         // The header now promises 200 entries where there are 4, so reading the table runs out of
         // bytes.
         b[8] = 200;
         Reseal(b);
       },
       "truncated table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh sample each time keeps one case's damage out of the next.
    std::vector<uint8_t> bytes = SampleBundle();
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(Bundle::FromBytes("role", bytes, &error));
    EXPECT_NE(error.find("bundle 'role'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Bundle::FromFile("gk", "/nonexistent/prefab.ab", &error));
  EXPECT_NE(error.find("bundle 'gk'"), std::string::npos);
}

TEST(Bundles, Crc32MatchesTheStandardCheckValue) {
  const char* text = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    // Leftovers from an earlier run with the same id are removed first.
    root = fs::temp_directory_path() / ("petnest_pack_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write("atlas/pack.json",
          R"({"atlas": "pack", "sheets": {"s": "pack_sheet.png"}, "sprites": {}})");
    Write("atlas/pack_sheet.png", "not really a png");
    Write("atlas/pack/hero.png", "override");
    Write("prefab/scene/a.json", "{}");
    Write("prefab/gk/GK1001.json", "{}");
    Write("bundles/mine/extra.txt", "own file");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the packer reads it.
    std::ofstream(root / path) << text;
  }
  std::optional<PackResult> Pack(const std::string& list, std::string* error) {
    // The list is rewritten on each call, so one test can try several lists on the same tree.
    Write("bundles/mine/bundle.json", list);
    return PackBundle(root.string(), (root / "bundles" / "mine").string(), error);
  }
  fs::path root;
};

TEST_F(PackerTest, PacksFilesFoldersAtlasExtrasAndItsOwnFiles) {
  std::string error;
  // Naming the atlas JSON also brings in its sheet and the files in the folder named after it. An
  // absent folder is accepted, unlike an absent file, which the next test expects to fail.
  auto packed = Pack(R"({"include": ["atlas/pack.json", "prefab/", "absent/"]})", &error);
  ASSERT_TRUE(packed) << error;
  auto bundle = Bundle::FromBytes("mine", packed->bytes, &error);
  ASSERT_TRUE(bundle) << error;
  // The bundle's own folder adds extra.txt without its prefix, and bundle.json itself is not
  // packed.
  EXPECT_EQ(bundle->List(""), (std::vector<std::string>{
                                  "atlas/pack.json", "atlas/pack/hero.png", "atlas/pack_sheet.png",
                                  "extra.txt", "prefab/gk/GK1001.json", "prefab/scene/a.json"}));
  EXPECT_EQ(bundle->ReadText("extra.txt"), "own file");
  // Every input is listed for the build, including the absent folder's parent.
  auto has = [&](const fs::path& p) {
    return std::find(packed->inputs.begin(), packed->inputs.end(), p.string()) !=
           packed->inputs.end();
  };
  EXPECT_TRUE(has(root / "atlas" / "pack_sheet.png"));
  EXPECT_TRUE(has(root / "prefab" / "gk"));
  EXPECT_TRUE(has(root));
}

TEST_F(PackerTest, MissingOrBadSourcesNameTheBundle) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"include": ["config/none.json"]})", "missing config/none.json"},
      {R"({"include": ["../outside.json"]})", "unsafe path"},
      {R"({"include": "atlas/pack.json"})", "'include' must be a list"},
      {"not json", "not a JSON object"},
  };
  for (const auto& [list, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Pack(list, &error)) << list;
    EXPECT_NE(error.find("bundle 'mine'"), std::string::npos) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  std::string error;
  // This folder was not created, so there is no list to read; the bundle is named after the
  // folder.
  EXPECT_FALSE(PackBundle(root.string(), (root / "bundles" / "nothing").string(), &error));
  EXPECT_NE(error.find("bundle 'nothing'"), std::string::npos);
}

TEST(ShippedBundles, TheBuildPacksTheAtlasRoleAndPrefabBundles) {
  const std::string dir = std::string(PETNEST_BINARY_DIR) + "/bundles/";
  HeadlessRenderer renderer;
  TextEngine text(renderer);
  SpriteLibrary library(renderer, &text);
  std::string error;
  auto atlasBundle = Bundle::FromFile("atlas", dir + "atlas.ab", &error);
  ASSERT_TRUE(atlasBundle) << error;
  for (const char* name : {"pet", "build", "roleui", "gk", "wo"}) {
    ASSERT_TRUE(library.LoadAtlas(name, *atlasBundle, &error)) << error;
  }
  EXPECT_TRUE(library.Has("wo", "gold"));
  auto role = Bundle::FromFile("role", dir + "role.ab", &error);
  ASSERT_TRUE(role) << error;
  ASSERT_TRUE(library.LoadAtlas("role", *role, &error)) << error;
  EXPECT_TRUE(library.Has("role", "body_1/1006_4"));
  // The name is whatever the caller passes: prefab.ab is opened here as "gk".
  EXPECT_TRUE(Bundle::FromFile("gk", dir + "prefab.ab", &error)) << error;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("petnest_store_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // One file for each kind of key: JSON, audio, image and a name with no extension.
    for (const auto& [path, text] :
         std::vector<std::pair<std::string, std::string>>{{"config/pet.json", "[1]"},
                                                          {"audio/click.ogg", "ogg"},
                                                          {"img/qt/gou.png", "png"},
                                                          {"notes/readme", "plain"}}) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(StoreTest, KeysResolveToFilesAndMountedBundlesComeFirst) {
  ResourceStore store(root.string());
  EXPECT_EQ(store.Resolve("config/pet"), "config/pet.json");
  EXPECT_EQ(store.Resolve("audio/click"), "audio/click.ogg");
  EXPECT_EQ(store.Resolve("img/qt/gou"), "img/qt/gou.png");
  EXPECT_EQ(store.Resolve("notes/readme"), "notes/readme");
  EXPECT_EQ(store.ReadText("config/pet"), "[1]");
  // An explicit list replaces the default extensions, so the existing .ogg file is not found.
  EXPECT_EQ(store.Resolve("audio/click", {".wav"}), std::nullopt);
  EXPECT_EQ(store.DiskPath("audio/click", {".ogg"}), (root / "audio/click.ogg").string());
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "config/../../x", ""}) {
    EXPECT_EQ(store.Resolve(bad), std::nullopt) << bad;
  }

  BundleWriter w;
  w.Add("config/pet.json", Bytes("[2]"));
  std::string error;
  auto bundle = Bundle::FromBytes("cfg", w.Finish(), &error);
  // From here the bundle's copy hides the file of the same path on disk.
  store.Mount(bundle);
  EXPECT_EQ(store.ReadText("config/pet"), "[2]");
  EXPECT_EQ(store.DiskPath("config/pet", {".json"}), std::nullopt);  // not on disk
  // Unmounting takes the plain pointer, and the file on disk shows through again.
  store.Unmount(bundle.get());
  EXPECT_EQ(store.ReadText("config/pet"), "[1]");
}

TEST(FileSources, SafeRelativePaths) {
  for (const char* ok : {"a", "a/b.json", "img/qt/gou.png", "head/1001_1"}) {
    EXPECT_TRUE(IsSafeRelativePath(ok)) << ok;
  }
  for (const char* bad : {"", "/a", "a/..", "..", "a/./b", "a//b", "a\\b", "a/"}) {
    EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
  }
  DirectorySource assets(PETNEST_ASSETS_DIR);
  EXPECT_TRUE(assets.Exists("atlas/ui.json"));
  // The source applies the path rule itself, so a path out of its folder is refused whether or not
  // a file is there.
  EXPECT_FALSE(assets.Exists("../CMakeLists.txt"));
  EXPECT_FALSE(assets.ReadFile("../CMakeLists.txt"));
}

}  // namespace
