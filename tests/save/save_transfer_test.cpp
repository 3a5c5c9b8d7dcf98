// The export line of a save: what it carries, what it refuses, and what an import leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "save/SaveTransfer.h"

namespace {

using savetest::SaveTest;
namespace st = savetransfer;

class SaveTransferTest : public SaveTest {
 protected:
  // A late-game save: 35 nests, 47 pets.
  void play() {
    restart();
    savefixtures::BuildLateGame(gm());
    savefixtures::RefreshAll(store(), gm());
    // saveTimeData() refreshes the time record and writeTimeData() puts it in timejm.json, so they
    // have to run in this order.
    store().saveTimeData();
    store().writeTimeData();
    store().saveData();
    // The line is exported from the files through a separate storage, so the main save must have
    // reached the disk by now.
    ASSERT_TRUE(store().flush());
  }
  std::string exportLine() {
    DiskSaveStorage disk(folder.path());
    std::string error;
    auto line = st::ExportLine(disk, savetest::kKey, &error);
    EXPECT_TRUE(line) << error;
    return line.value_or("");
  }
};

TEST_F(SaveTransferTest, ALineCarriesBothSavesAndItsPreviewToAnotherFolder) {
  play();
  const std::string line = exportLine();
  // rfind with position 0 can match at the start alone, which makes this a starts-with check.
  EXPECT_EQ(line.rfind("PETNEST-SAVE-1:", 0), 0u);
  EXPECT_EQ(line.find(savetest::kKey), std::string::npos);
  EXPECT_EQ(line.find('\n'), std::string::npos);

  std::string error;
  // Spaces before the line and a line break after it, as pasting may add, must not matter.
  auto texts = st::DecodeLine("  " + line + "\r\n", &error);
  ASSERT_TRUE(texts) << error;
  const st::SavePreview p = st::Preview(*texts);
  EXPECT_EQ(p.gold, 9'876'543'210'123);
  EXPECT_EQ(p.zuan, 4321);
  EXPECT_EQ(p.nests, 35);
  EXPECT_EQ(p.pets, 47);
  EXPECT_EQ(p.lastPlayed, 1'700'000'000);

  // Another device, another key: the same plain texts, encrypted with its own key.
  savefixtures::TempFolder other;
  DiskSaveStorage there(other.path());
  std::string kept;
  ASSERT_TRUE(st::Import(there, "another-key-0123", *texts, &kept, &error)) << error;
  // The other folder held no save, so there was nothing to keep.
  EXPECT_EQ(kept, "");
  for (const char* name : {"gamejm.json", "timejm.json"}) {
    // The encrypted texts differ with the key, so the two sides are compared after decryption.
    EXPECT_EQ(AESTool::RST_AesDecrypt_Base64(*there.read(name), "another-key-0123"),
              AESTool::RST_AesDecrypt_Base64(*raw(name), savetest::kKey))
        << name;
  }
}

TEST_F(SaveTransferTest, AnyChangedCharacterACutOrAForeignLineIsRefused) {
  play();
  const std::string line = exportLine();
  std::string error;
  for (size_t i = 0; i < line.size(); ++i) {
    std::string bad = line;
    // An 'x' turns into 'y' because putting 'x' there again would leave the line unchanged and
    // valid.
    bad[i] = bad[i] == 'x' ? 'y' : 'x';
    EXPECT_FALSE(st::DecodeLine(bad, &error)) << "changed at " << i;
  }
  // In order: nothing, the last character missing, a cut after 40 characters, a foreign prefix
  // before the real body (the real prefix is 15 characters long), and plain text.
  const std::string others[] = {"", line.substr(0, line.size() - 1), line.substr(0, 40),
                                "OTHERGAME-1:" + line.substr(15), "hello"};
  for (const std::string& bad : others) {
    // Cleared for each line, or a message from the line before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(st::DecodeLine(bad, &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  // A well-formed line of texts that are not a save.
  EXPECT_FALSE(st::DecodeLine(st::EncodeLine({"[1,2]", ""}), &error));
  // The value of base_key is JSON text inside JSON. The line is encoded properly, so the refusal
  // has to come from gold being a word and not a number.
  EXPECT_FALSE(
      st::DecodeLine(st::EncodeLine({R"({"base_key":"{\"gold\":\"lots\"}"})", ""}), &error));
}

TEST_F(SaveTransferTest, AnImportKeepsTheSaveItReplacesAndNeedsAKey) {
  play();
  const std::string line = exportLine();
  const std::string oldMain = *raw("gamejm.json");
  auto texts = st::DecodeLine(line, nullptr);
  ASSERT_TRUE(texts);
  DiskSaveStorage disk(folder.path());
  EXPECT_TRUE(st::HasSave(disk, savetest::kKey));

  std::string kept, error;
  EXPECT_FALSE(st::Import(disk, "", *texts, &kept, &error));
  EXPECT_EQ(*raw("gamejm.json"), oldMain) << "no key: nothing replaced";

  // The kept copies carry the time of the import in their names: 1700000000 plus 10 gives the
  // suffix import-1700000010.
  clock.Advance(10);
  ASSERT_TRUE(st::Import(disk, savetest::kKey, *texts, &kept, &error)) << error;
  EXPECT_NE(kept.find(path("gamejm.json.import-1700000010")), std::string::npos) << kept;
  // Compared in encrypted form: the old file is kept as it was, not encrypted anew.
  EXPECT_EQ(raw("gamejm.json.import-1700000010"), oldMain);
  EXPECT_TRUE(raw("timejm.json.import-1700000010"));
  // The imported save reads whole.
  restart();
  EXPECT_EQ(plain("gamejm.json"), texts->main);
  EXPECT_EQ(gm().gold, 9'876'543'210'123);
}

TEST_F(SaveTransferTest, NothingToExportIsSaid) {
  DiskSaveStorage disk(folder.path());
  std::string error;
  EXPECT_FALSE(st::ExportLine(disk, savetest::kKey, &error));
  EXPECT_FALSE(error.empty());
  // A file that exists but can't be decrypted must give its own message, that it cannot be read,
  // and not pass for a missing save.
  putRaw("gamejm.json", "not encrypted");
  EXPECT_FALSE(st::ExportLine(disk, savetest::kKey, &error));
  EXPECT_NE(error.find("无法读取"), std::string::npos) << error;
}

}  // namespace
