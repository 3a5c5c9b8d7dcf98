/*
 * Checks when LocalManager writes its two files and what ends up in them. Changes are made on the
 * global game state, a save call or a mark makes a write due, and flush() then turns what is due
 * into one write. CountingStorage sits between the manager and the disk, so a test can tell a
 * skipped write from a repeated one and can make writes fail. PlatformFilesTest leaves the choice
 * of storage to the manager, which depends on the platform type, the data_dir setting and the
 * environment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "save/HostFileSystem.h"

namespace {

using nlohmann::json;
using savetest::SaveTest;

// Disk storage that counts writes and can be told to fail.
class CountingStorage final : public SaveStorage {
 public:
  explicit CountingStorage(const std::string& folder) : disk_(folder) {}
  bool exists(const std::string& name) override { return disk_.exists(name); }
  std::optional<std::string> read(const std::string& name) override { return disk_.read(name); }
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string* error) override {
    // A refused write returns before the counter and the disk, so it leaves writes and the old
    // file as they were.
    if (failures > 0) {
      --failures;
      if (error) *error = "disk full";
      return false;
    }
    ++writes[name];
    return disk_.write(name, text, keepBackup, error);
  }
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string* error) override {
    return disk_.setAside(name, aside, removeOriginal, error);
  }
  bool remove(const std::string& name) override { return disk_.remove(name); }
  std::vector<std::string> list(const std::string& prefix) override { return disk_.list(prefix); }
  std::string describe(const std::string& name) const override { return disk_.describe(name); }

  // Writes passed on to the disk, by file name. Looking up a name that was not written yet gives
  // 0, which the tests rely on.
  std::map<std::string, int> writes;
  // How many of the coming writes to refuse, whichever file they are for; each refusal takes one
  // off.
  int failures = 0;

 private:
  DiskSaveStorage disk_;
};

class SaveWritesTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    auto storage = std::make_unique<CountingStorage>(folder.path());
    // Taken before the move hands the storage to the manager. It doesn't own the storage and is
    // good for as long as s lives.
    counting = storage.get();
    s = std::make_unique<LocalManager>(std::move(storage));
    s->setKey(savetest::kKey);
    s->setLogSink([this](const std::string& m) { logLines.push_back(m); });
  }
  int64_t savedGold(const std::string& key) {
    auto doc = json::parse(*plain("gamejm.json"));
    // The record is stored as JSON text inside the JSON document, so it takes a second parse to
    // reach the value.
    return json::parse(doc["petGold_key"].get<std::string>())[key].get<int64_t>();
  }
  CountingStorage* counting = nullptr;
  std::unique_ptr<LocalManager> s;
};

TEST_F(SaveWritesTest, ManySavesInOneFrameCostOneWriteOfTheLatestState) {
  // Each round refreshes the record and asks for a save, 35 requests in all, and none of them may
  // touch the file before flush().
  for (int tick = 1; tick <= 35; ++tick) {
    gm().petGoldMap["pet_10001"] = tick;
    s->savePetGoldData(gm().petGoldMap);
    s->saveData();
  }
  EXPECT_EQ(counting->writes["gamejm.json"], 0);
  EXPECT_TRUE(s->hasPendingWrite());
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(counting->writes["gamejm.json"], 1);
  EXPECT_EQ(savedGold("pet_10001"), 35);
  // Nothing due: the next frames write nothing.
  ASSERT_TRUE(s->flush());
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(counting->writes["gamejm.json"], 1);
  // A refresh after saveData() but before the frame's flush is in the write too.
  s->saveData();
  gm().petGoldMap["pet_10001"] = 99;
  // No second saveData() is needed: the write takes the records as they stand at flush(), so 99 is
  // saved and not the 35 from before.
  s->savePetGoldData(gm().petGoldMap);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(savedGold("pet_10001"), 99);
  EXPECT_EQ(counting->writes["gamejm.json"], 2);
}

// A change through the rules asks for no save by hand: the records it marked reach the files
// by the next flush, one write for the frame, and nothing before it.
TEST_F(SaveWritesTest, ARuleChangeReachesTheSaveFileByTheNextFlush) {
  struct Case {
    const char* name;
    // Makes the change and tells whether it was accepted. The grantFood case uses the comma
    // operator to return true whatever the call itself gives.
    std::function<bool()> change;
    const char* file;
    std::function<json(const json&)> saved;  // from the decrypted file
    json expected;
  };
  auto base = [](const json& doc) { return json::parse(doc["base_key"].get<std::string>()); };
  // The expected values follow from the start state set in the loop: 10 zuan less 4 leaves 6,
  // tlNum 7 less 2 leaves 5, and 3 units of food land at index 1 of an empty list.
  const Case cases[] = {
      {"spendZuan", [] { return gm().spendZuan(4); }, "gamejm.json",
       [&](const json& d) { return base(d)["zuan"]; }, 6},
      {"grantFood", [] { return gm().grantFood(1, 3), true; }, "gamejm.json",
       [&](const json& d) { return base(d)["petFoodNumAry"][1]; }, 3},
      {"unlockLanSlot", [] { return gm().unlockLanSlot(5); }, "gamejm.json",
       [&](const json& d) { return base(d)["petLanAry"][5]; }, 1},
      {"spendTili", [] { return gm().spendTili(2); }, "timejm.json",
       [](const json& d) { return d["tlNum"]; }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm().zuan = 10;
    gm().tlNum = 7;
    gm().petFoodNumAry = {0, 0, 0};
    gm().petLanAry = std::vector<int>(8, 0);
    // The storage is shared by the cases, so the counts start again to make the 0 and 1 below
    // belong to this change alone.
    counting->writes.clear();
    ASSERT_TRUE(c.change());
    EXPECT_EQ(counting->writes[c.file], 0);
    // A pending write is demanded for the main save; a change to the time save is let through
    // without it, and the flush below proves that it was noted.
    EXPECT_TRUE(s->hasPendingWrite() || std::string(c.file) == "timejm.json");
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(counting->writes[c.file], 1);
    EXPECT_EQ(c.saved(json::parse(*plain(c.file))), c.expected);
    // A second flush must find nothing left to do, or the change would be written again in every
    // frame.
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(counting->writes[c.file], 1);
  }
}

// Production's records wait for their pace; a due write carries them along.
TEST_F(SaveWritesTest, ProducedRecordsGoAlongWithTheNextDueWrite) {
  // Writes what is outstanding first, so the file's count starts at 1 and whatever is pending
  // later comes from this test.
  ASSERT_TRUE(s->flushNow());
  gm().petGoldMap["pet_10001"] = 12;
  // Marked as produced, not as changed: the record is noted but makes no write due, so the next
  // flush leaves the count at 1.
  gm().markProduced({SaveRecord::PetGold});
  EXPECT_FALSE(s->hasPendingWrite());
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(counting->writes["gamejm.json"], 1);
  gm().gold = 40;
  // Base is marked as changed, which makes a write due. That write must also take the waiting pet
  // gold of 12 and clear its mark.
  gm().markChanged(SaveRecord::Base);
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(counting->writes["gamejm.json"], 2);
  EXPECT_EQ(savedGold("pet_10001"), 12);
  EXPECT_FALSE(gm().saveMarks.anyProduced());
}

TEST_F(SaveWritesTest, FlushNowWritesEvenWhenNothingIsDue) {
  ASSERT_TRUE(s->flushNow());
  EXPECT_EQ(counting->writes["gamejm.json"], 1);
  EXPECT_FALSE(s->hasPendingWrite());
}

TEST_F(SaveWritesTest, TheTimeSaveHasItsOwnFileAndIsWrittenAtOnce) {
  gm().tlNum = 4;
  s->saveTimeData();
  // Writes at once, with no flush() in between, and leaves the main save alone.
  s->writeTimeData();
  EXPECT_EQ(counting->writes["timejm.json"], 1);
  EXPECT_EQ(counting->writes["gamejm.json"], 0);
  EXPECT_EQ(json::parse(*plain("timejm.json"))["tlNum"], 4);
  // No time record: an empty file.
  LocalManager fresh(std::make_unique<DiskSaveStorage>(folder.path()));
  fresh.setKey(savetest::kKey);
  fresh.writeTimeData();
  // The new manager has neither read nor refreshed a time record, so it replaces the earlier file
  // with an empty one instead of keeping the old text.
  EXPECT_EQ(raw("timejm.json"), "");
}

TEST_F(SaveWritesTest, AFailedWriteIsLoggedOnceAndRetriedByTheNextFlush) {
  // One refusal for each of the three flushes below; the fourth gets through.
  counting->failures = 3;
  gm().gold = 5;
  s->saveBaseData();
  s->saveData();
  EXPECT_FALSE(s->flush());
  EXPECT_FALSE(s->flush());
  EXPECT_FALSE(s->flush());
  // A failed write stays due, which is what lets a later flush try again without a new saveData().
  EXPECT_TRUE(s->hasPendingWrite());
  // Three failures, one line: repeating the message at each flush would fill the log for as long
  // as the disk is full.
  EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                          [](const std::string& l) {
                            return l.find("not written (disk full)") != std::string::npos;
                          }),
            1);
  ASSERT_TRUE(s->flush());
  EXPECT_FALSE(s->hasPendingWrite());
  EXPECT_TRUE(logged("written again"));
  EXPECT_EQ(json::parse(json::parse(*plain("gamejm.json"))["base_key"].get<std::string>())["gold"],
            5);
}

TEST_F(SaveWritesTest, WriteDataWritesTheTextAsItStands) {
  // The flag picks the file, true for the main save and false for the time save. The text is
  // compared raw because it isn't encrypted on the way.
  ASSERT_TRUE(s->writeData("line-one", true));
  ASSERT_TRUE(s->writeData("line-two", false));
  EXPECT_EQ(raw("gamejm.json"), "line-one");
  EXPECT_EQ(raw("timejm.json"), "line-two");
}

TEST_F(SaveWritesTest, WithoutASaveKeyNothingIsWrittenOrOverwritten) {
  // A save made with the test key is put in place first, so that overwriting it would show in the
  // last check.
  putRaw("gamejm.json", enc(R"({"base_key":"{\"gold\":8}"})"));
  LocalManager keyless(std::make_unique<DiskSaveStorage>(folder.path()));
  keyless.setKey("");
  keyless.setLogSink([this](const std::string& m) { logLines.push_back(m); });
  keyless.ReadData();
  EXPECT_FALSE(keyless.savebaseVo());
  keyless.saveData();
  // flush() must report failure here, not success with nothing written.
  EXPECT_FALSE(keyless.flush());
  EXPECT_TRUE(logged("no save key is set"));
  EXPECT_EQ(plain("gamejm.json"), R"({"base_key":"{\"gold\":8}"})");
}

class PlatformFilesTest : public SaveTest {
 protected:
  void TearDown() override {
    // Settings is one object for the whole process, so a folder left in it would redirect the
    // managers of later tests.
    Settings::Instance().Set("data_dir", "");
    SaveTest::TearDown();
  }
};

TEST_F(PlatformFilesTest, OrdinaryPlatformsUseTheDataFolder) {
  Settings::Instance().Set("data_dir", folder.path() + "/data");
  GameManager::platformType = "PC";
  // Built without a storage, so the manager finds its own from the platform and data_dir, which
  // therefore have to be set first.
  LocalManager s;
  s.setKey(savetest::kKey);
  EXPECT_EQ(s.mainPath(), folder.path() + "/data/gamejm.json");
  EXPECT_EQ(s.timePath(), folder.path() + "/data/timejm.json");
  ASSERT_TRUE(s.flushNow());
  EXPECT_TRUE(raw("data/gamejm.json"));
}

TEST_F(PlatformFilesTest, DouyinUsesTheHostFileSystem) {
  Settings::Instance().Set("data_dir", folder.path());
  GameManager::platformType = "Douyin";
  {
    LocalManager s;  // the folder-backed stand-in for the host
    s.setKey(savetest::kKey);
    gm().gold = 12;
    s.saveBaseData();
    ASSERT_TRUE(s.flushNow());
    // The path shown to people names the host, while the folder-backed files lie under "host" in
    // the data folder.
    EXPECT_EQ(s.mainPath(), "host:gamejm.json");
    EXPECT_TRUE(raw("host/gamejm.json"));
  }
  // A host supplied by the host layer takes over the files.
  std::map<std::string, std::string> files;
  auto host = std::make_unique<CallbackHostFileSystem>();
  // The callbacks are set while host still points at the object, as the move below empties it.
  // They refer to files, which is declared before the manager and so outlives it.
  host->onExists = [&](const std::string& p) { return files.count(p) > 0; };
  host->onRead = [&](const std::string& p) -> std::optional<std::string> { return files[p]; };
  host->onWrite = [&](const std::string& p, const std::string& t) {
    files[p] = t;
    return true;
  };
  LocalManager s;
  s.setKey(savetest::kKey);
  s.setHostFileSystem(std::move(host));
  gm().tlNum = 3;
  s.saveTimeData();
  s.writeTimeData();
  // Checked before reading: onRead uses files[p], which adds an empty entry for an unknown name,
  // so a later count would prove nothing.
  ASSERT_EQ(files.count("timejm.json"), 1u);
  s.ReadTimeData();
  EXPECT_EQ(s.saveTimeVo()->tlNum, 3);
}

TEST_F(PlatformFilesTest, TheDefaultDataFolderFollowsTheDesktopConvention) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied before the variables are changed, since setenv may invalidate what getenv returned.
  // Afterwards xdg serves just to tell whether the variable was set.
  const std::string savedXdg = xdg ? xdg : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataFolder(), "/xdg/data/petnest");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is ignored, as that convention asks, and the folder falls back to the
  // one under HOME.
  EXPECT_EQ(DefaultDataFolder(), "/home/player/.local/share/petnest");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataFolder(), "/home/player/.local/share/petnest");
  Settings::Instance().Set("data_dir", "/custom/saves");
  // An explicit data_dir wins over both variables and is used as it stands, without "petnest"
  // added.
  EXPECT_EQ(DefaultDataFolder(), "/custom/saves");
  if (xdg) {
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  }
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PlatformFilesTest, TheDebugSwitchLogsTheSavePath) {
  // The switch has to be on before ReadData(), which is the call that logs the path.
  GameManager::isDebug = true;
  auto s = makeStore();
  s->ReadData();
  EXPECT_TRUE(logged("main save: " + folder.path() + "/gamejm.json"));
}

}  // namespace
