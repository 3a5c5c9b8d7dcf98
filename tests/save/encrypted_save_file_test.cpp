/*
 * Runs EncryptedSaveFile on real files in a temporary folder and checks which source a load
 * reports, which texts reach the reader, and which files and log messages remain. A test puts raw
 * bytes in place, calls load, and RecordingReader then plays the part of the game by judging the
 * decrypted text from its first letters. A manual clock fixes the time stamp in the names of files
 * set aside, so these names can be compared exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/time/Clock.h"
#include "core/time/TimeTool.h"
#include "save/AESTool.h"
#include "save/DiskSaveStorage.h"
#include "save/EncryptedSaveFile.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "abcdefgh12345678";

// A reader that takes texts starting with "ok" (whole), "part" (partly) and refuses the rest.
struct RecordingReader {
  // Holds the accepted texts in the order they arrived. Refused texts are left out, so a test can
  // tell that only the backup was taken.
  std::vector<std::string> used;
  EncryptedSaveFile::Verdict operator()(const std::string& plain) {
    if (plain.rfind("ok", 0) == 0) {
      used.push_back(plain);
      // A default verdict means the whole text was usable and there is nothing to report.
      return {};
    }
    if (plain.rfind("part", 0) == 0) {
      used.push_back(plain);
      return {EncryptedSaveFile::Verdict::Partial, {"one_key: not JSON"}, {}};
    }
    return {EncryptedSaveFile::Verdict::Unusable, {"not a JSON object"}, {}};
  }
};

class EncryptedSaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/petnest-esf-XXXXXX";
    folder_ = mkdtemp(name);
    storage_ = std::make_unique<DiskSaveStorage>(folder_);
    // The clock is global and points into this test object, which is why TearDown has to take it
    // out again before the object goes.
    TimeTool::SetClock(&clock_);
    sink_ = [this](const std::string& m) { messages_.push_back(m); };
  }
  void TearDown() override {
    TimeTool::SetClock(nullptr);
    fs::remove_all(folder_);
  }
  void put(const std::string& name, const std::string& raw) {
    ASSERT_TRUE(storage_->write(name, raw, false, nullptr));
  }
  static std::string enc(const std::string& plain) {
    // Encrypting an empty text gives no value, so `plain` must not be empty here.
    return *AESTool::RST_AesEncrypt_Base64(plain, kKey);
  }
  std::set<std::string> files() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.insert(e.path().filename());
    return out;
  }
  // Builds a new file object for each load, so a second load knows only what is on disk. The
  // reader goes in by reference; with a copy, `used` would stay empty in the caller's reader.
  EncryptedSaveFile::Source load(RecordingReader& reader) {
    EncryptedSaveFile file("gamejm.json", storage_.get(), &sink_);
    return file.load(kKey, std::ref(reader));
  }

  ManualClock clock_{1'700'000'000.0};
  std::string folder_;
  std::unique_ptr<DiskSaveStorage> storage_;
  SaveLogSink sink_;
  std::vector<std::string> messages_;
};

TEST_F(EncryptedSaveFileTest, AGoodFileIsUsedAndAMissingOneIsNoSave) {
  RecordingReader reader;
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::None);
  // Only the first line is decrypted, so text after the line break does no harm and causes no log
  // message.
  put("gamejm.json", enc("ok main") + "\nsecond line ignored");
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::File);
  EXPECT_EQ(reader.used, std::vector<std::string>{"ok main"});
  EXPECT_TRUE(messages_.empty());
}

TEST_F(EncryptedSaveFileTest, AnEmptyFirstLineIsNoSaveUnlessABackupIsBesideIt) {
  put("gamejm.json", "\n");
  RecordingReader reader;
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::Empty);
  put("gamejm.json.bak", "");
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::Empty);  // a blank backup is no backup
  // Once the backup has content, the blank main file no longer counts as a game without a save. It
  // is moved aside like a damaged one, with its single line break intact.
  put("gamejm.json.bak", enc("ok old"));
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::Backup);
  EXPECT_EQ(reader.used, std::vector<std::string>{"ok old"});
  EXPECT_EQ(storage_->read("gamejm.json.bad-1700000000"), "\n");
}

TEST_F(EncryptedSaveFileTest, AFileThatCannotBeUsedIsSetAsideAndTheBackupUsed) {
  const std::string bad[] = {
      "x",                                        // one byte
      enc("ok main").substr(0, 20),               // cut short
      "ZZZZ" + enc("ok main"),                    // Base64, but not our ciphertext
      AESTool::Base64Encode("sixteen bytes!!!"),  // one block that does not decrypt
      enc("garbage"),                             // decrypts, but is not a save
  };
  for (const auto& raw : bad) {
    // The clock stands still, so a file set aside by the previous case would push this one to a
    // name ending in "-1" and the exact comparison below would fail.
    fs::remove_all(folder_);
    storage_ = std::make_unique<DiskSaveStorage>(folder_);
    messages_.clear();
    put("gamejm.json", raw);
    put("gamejm.json.bak", enc("ok old"));
    RecordingReader reader;
    EXPECT_EQ(load(reader), EncryptedSaveFile::Source::Backup) << raw;
    EXPECT_EQ(reader.used, std::vector<std::string>{"ok old"});
    // The main file's own name is gone: the damaged bytes were moved, not copied, while the backup
    // stays where it was.
    EXPECT_EQ(files(), (std::set<std::string>{"gamejm.json.bak", "gamejm.json.bad-1700000000"}));
    EXPECT_EQ(storage_->read("gamejm.json.bad-1700000000"), raw);
    ASSERT_EQ(messages_.size(), 2u) << raw;
    EXPECT_NE(messages_[0].find("kept as " + folder_ + "/gamejm.json.bad-1700000000"),
              std::string::npos)
        << messages_[0];
    EXPECT_NE(messages_[1].find("using the backup"), std::string::npos) << messages_[1];
  }
}

TEST_F(EncryptedSaveFileTest, WithNeitherUsableTheGameStartsFreshAndBothAreKept) {
  put("gamejm.json", enc("garbage"));
  put("gamejm.json.bak", "%%%%");
  RecordingReader reader;
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::None);
  EXPECT_EQ(files(), (std::set<std::string>{"gamejm.json.bad-1700000000",
                                            "gamejm.json.bak.bad-1700000000"}));
  // Two failures in the same second do not overwrite the first one kept aside.
  put("gamejm.json", "again bad");
  // The first load moved both files away, so there is no backup to fall back on now. The clock has
  // not advanced, and the name gets a counter instead of replacing the earlier file.
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::None);
  EXPECT_EQ(storage_->read("gamejm.json.bad-1700000000-1"), "again bad");
}

TEST_F(EncryptedSaveFileTest, APartlyUsableFileIsReadAndACopyKept) {
  put("gamejm.json", enc("part main"));
  RecordingReader reader;
  // A partial verdict still counts as the main file, so no backup is looked for; the full original
  // line is kept because the next save could lose the parts that were skipped.
  EXPECT_EQ(load(reader), EncryptedSaveFile::Source::File);
  EXPECT_EQ(reader.used, std::vector<std::string>{"part main"});
  EXPECT_EQ(storage_->read("gamejm.json.bad-1700000000"), enc("part main"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("one_key: not JSON"), std::string::npos);
}

TEST_F(EncryptedSaveFileTest, OnlyAGoodFileBecomesTheBackup) {
  put("gamejm.json", enc("garbage"));
  put("gamejm.json.bak", enc("ok old"));
  // One object serves the load and both writes, unlike the `load` helper, because the second write
  // has to follow on from the first. The backup goes from "ok old" to "ok new 1" only once a good
  // main file exists to take its place.
  EncryptedSaveFile file("gamejm.json", storage_.get(), &sink_);
  RecordingReader reader;
  ASSERT_EQ(file.load(kKey, std::ref(reader)), EncryptedSaveFile::Source::Backup);
  ASSERT_TRUE(file.write("ok new 1", kKey));  // no good file to rotate: the backup stays
  EXPECT_EQ(storage_->read("gamejm.json.bak"), enc("ok old"));
  ASSERT_TRUE(file.write("ok new 2", kKey));
  EXPECT_EQ(storage_->read("gamejm.json.bak"), enc("ok new 1"));
  EXPECT_EQ(storage_->read("gamejm.json"), enc("ok new 2"));
}

TEST_F(EncryptedSaveFileTest, WritingWithoutAKeyWritesNothingAndSaysSo) {
  EncryptedSaveFile file("gamejm.json", storage_.get(), &sink_);
  EXPECT_FALSE(file.write("ok", ""));
  EXPECT_FALSE(storage_->exists("gamejm.json"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("no save key"), std::string::npos);
  // The result is a file that exists with no content, which differs from the refused write above
  // that left no file at all.
  EXPECT_TRUE(file.write("", ""));  // an empty text needs no key
  EXPECT_EQ(storage_->read("gamejm.json"), "");
}

}  // namespace
