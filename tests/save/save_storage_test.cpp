/*
 * Runs the save storages against real folders under /tmp. StorageTest takes a bool that picks a
 * DiskSaveStorage or a HostSaveStorage over a folder-backed host, so one set of expectations
 * covers both, with a single exception about removing files. The DiskSaveStorageTest cases then
 * look at what is special to the disk: the temporary file, planted links, the order of writing and
 * the text of folder errors. The last test drives HostSaveStorage through callbacks over a map,
 * with no files involved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "save/DiskSaveStorage.h"
#include "save/HostFileSystem.h"

namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in the X's in place, so this has to be a writable array and not a pointer to a
    // literal. path_ then copies the result before the array goes out of scope.
    char name[] = "/tmp/petnest-storage-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The same behaviour from the disk and from a host file system (folder-backed).
class StorageTest : public ::testing::TestWithParam<bool> {
 protected:
  // Neither "nested" nor the folder below it exists yet, so the first write has to create two
  // levels.
  void SetUp() override {
    if (GetParam()) {
      host_ = std::make_unique<FolderHostFileSystem>(folder_.path() + "/nested/host");
      storage_ = std::make_unique<HostSaveStorage>(*host_);
    } else {
      storage_ = std::make_unique<DiskSaveStorage>(folder_.path() + "/nested/data");
    }
  }
  // Members are destroyed in reverse order: storage_ goes before the host_ it was built on, and
  // the folder is deleted last.
  TempFolder folder_;
  std::unique_ptr<HostFileSystem> host_;
  std::unique_ptr<SaveStorage> storage_;
};

TEST_P(StorageTest, WritesCreateTheFolderAndReplaceTheWholeText) {
  EXPECT_FALSE(storage_->exists("gamejm.json"));
  EXPECT_EQ(storage_->read("gamejm.json"), std::nullopt);
  std::string error;
  // The first text is the longer one on purpose: writing "short" over it without cutting the file
  // would leave "shorth longer first text".
  ASSERT_TRUE(storage_->write("gamejm.json", "a much longer first text", false, &error)) << error;
  ASSERT_TRUE(storage_->write("gamejm.json", "short", false, &error)) << error;
  EXPECT_TRUE(storage_->exists("gamejm.json"));
  EXPECT_EQ(storage_->read("gamejm.json"), "short");
  // The third argument of write() was false, so no backup may appear, and the temporary file must
  // be gone after a successful write.
  EXPECT_FALSE(storage_->exists("gamejm.json.tmp"));
  EXPECT_FALSE(storage_->exists("gamejm.json.bak"));
}

TEST_P(StorageTest, ABackupKeepsTheTextThatWasReplaced) {
  std::string error;
  ASSERT_TRUE(storage_->write("gamejm.json", "first", true, &error)) << error;
  EXPECT_FALSE(storage_->exists("gamejm.json.bak"));  // nothing was replaced yet
  ASSERT_TRUE(storage_->write("gamejm.json", "second", true, &error)) << error;
  // One generation is kept: after "second" the backup holds "first", and this write replaces that
  // with "second".
  ASSERT_TRUE(storage_->write("gamejm.json", "third", true, &error)) << error;
  EXPECT_EQ(storage_->read("gamejm.json"), "third");
  EXPECT_EQ(storage_->read("gamejm.json.bak"), "second");
}

TEST_P(StorageTest, SettingAsideKeepsTheText) {
  std::string error;
  ASSERT_TRUE(storage_->write("timejm.json", "unreadable", false, &error)) << error;
  // With true the original name is given up where the storage can do so; with false, further down,
  // both names must hold the text.
  ASSERT_TRUE(storage_->setAside("timejm.json", "timejm.json.bad-1", true, &error)) << error;
  EXPECT_EQ(storage_->read("timejm.json.bad-1"), "unreadable");
  if (!GetParam()) {
    EXPECT_FALSE(storage_->exists("timejm.json"));  // a host cannot remove
  }
  ASSERT_TRUE(storage_->write("gamejm.json", "partly bad", false, &error)) << error;
  ASSERT_TRUE(storage_->setAside("gamejm.json", "gamejm.json.bad-2", false, &error)) << error;
  EXPECT_EQ(storage_->read("gamejm.json"), "partly bad");
  EXPECT_EQ(storage_->read("gamejm.json.bad-2"), "partly bad");
}

INSTANTIATE_TEST_SUITE_P(DiskAndHost, StorageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           // The returned word ends the test's name, as in
                           // DiskAndHost/StorageTest.SettingAsideKeepsTheText/Host, and has to
                           // differ between the two parameters.
                           return p.param ? "Host" : "Disk";
                         });

TEST(DiskSaveStorageTest, AFailedWriteSaysWhyAndLeavesTheOldFile) {
  TempFolder folder;
  DiskSaveStorage storage(folder.path());
  std::string error;
  ASSERT_TRUE(storage.write("gamejm.json", "kept", true, &error));
  // A folder where the temporary file should go makes the write fail before any rename.
  fs::create_directory(folder.path() + "/gamejm.json.tmp");
  // The entry inside matters: a plain remove deletes an empty folder, which would clear the way
  // for the temporary file.
  fs::create_directory(folder.path() + "/gamejm.json.tmp/x");
  EXPECT_FALSE(storage.write("gamejm.json", "lost", true, &error));
  // The message has to name the temporary file, since that is the path that failed.
  EXPECT_NE(error.find("gamejm.json.tmp"), std::string::npos) << error;
  EXPECT_EQ(storage.read("gamejm.json"), "kept");
}

// A link planted where the writer puts its temporary file, its backup or the save itself is
// replaced, never written through: the file it points at keeps its text (and a link to nowhere
// creates nothing).
TEST(DiskSaveStorageTest, LinksAtTheFilesItWritesAreNeverWrittenThrough) {
  struct Case {
    const char* what;
    // Name inside the data folder where the link is planted.
    const char* at;
    bool hard;
    // Leaves the target uncreated. It can't be combined with hard, because a hard link needs an
    // existing file.
    bool dangling;
  };
  const Case cases[] = {
      {"a link at the temporary file", "timejm.json.tmp", false, false},
      {"a link to nowhere at the temporary file", "timejm.json.tmp", false, true},
      {"a hard link at the temporary file", "timejm.json.tmp", true, false},
      {"a link as the save itself", "timejm.json", false, false},
      {"a link as the backup", "timejm.json.bak", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string data = folder.path() + "/data";
    // The target lies beside the data folder, so the storage has no reason of its own to touch it.
    const std::string victim = folder.path() + "/private";
    fs::create_directory(data);
    if (!c.dangling) {
      std::FILE* f = std::fopen(victim.c_str(), "w");
      std::fputs("private text", f);
      std::fclose(f);
    }
    if (c.hard) {
      fs::create_hard_link(victim, data + "/" + c.at);
    } else {
      fs::create_symlink(victim, data + "/" + c.at);
    }
    DiskSaveStorage storage(data);
    std::string error;
    ASSERT_TRUE(storage.write("timejm.json", "old save", false, &error)) << error;
    // The second write asks for a backup and so is the one that reaches a link at timejm.json.bak;
    // links at the other two names are already met by the first write.
    ASSERT_TRUE(storage.write("timejm.json", "the save", true, &error)) << error;
    EXPECT_EQ(storage.read("timejm.json"), "the save");
    // Reading back "the save" would also succeed through a link, so the name itself must have
    // become a plain file.
    EXPECT_FALSE(fs::is_symlink(data + "/timejm.json"));
    if (c.dangling) {
      EXPECT_FALSE(fs::exists(victim));
    } else {
      std::ifstream in(victim);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(text, "private text");
    }
  }
}

// Copies are pruned and preferred by their order of writing: files written and set aside one
// after another, faster than the clock ticks, still come out in that order.
TEST(DiskSaveStorageTest, FilesWrittenOneAfterAnotherKeepTheirOrder) {
  TempFolder folder;
  DiskSaveStorage disk(folder.path());
  std::vector<int64_t> at;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "copy-" + std::to_string(i);
    ASSERT_TRUE(disk.write(name, "x", false, nullptr));
    // Odd copies are set aside after being written, so both kinds of stamp are compared with each
    // other: copy-1.aside must fall between copy-0 and copy-2.
    const bool aside = i % 2 == 1;
    if (aside) {
      ASSERT_TRUE(disk.setAside(name, name + ".aside", true, nullptr));
    }
    auto written = disk.writtenAt(aside ? name + ".aside" : name);
    ASSERT_TRUE(written);
    at.push_back(*written);
  }
  // The comparison is strict, so two files sharing a stamp fail as well as two in the wrong order.
  for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << i;
}

TEST(DiskSaveStorageTest, AFolderThatCannotBeMadeIsAnError) {
  TempFolder folder;
  // A plain file stands where a parent folder is needed, so creating "data" below it fails with
  // "Not a directory" whoever runs the test.
  const std::string file = folder.path() + "/plain-file";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
  }
  DiskSaveStorage storage(file + "/data");
  std::string error;
  EXPECT_FALSE(storage.write("gamejm.json", "x", false, &error));
  EXPECT_NE(error.find("cannot create folder " + file + "/data: Not a directory"),
            std::string::npos)
      << error;
}

// The error names the reason the folder could not be made, not a missing file after it.
TEST(DiskSaveStorageTest, AFolderThatMayNotBeMadeSaysSo) {
  TempFolder folder;
  std::string parent = folder.path() + "/locked";
  std::string reason = "Permission denied";
  fs::create_directory(parent);
  // Without the write permission the folder can be listed and entered but takes no new entries.
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() == 0) {
    // Permissions do not stop root; the kernel's own folders still refuse new entries.
    parent = "/sys";
    reason = "Operation not permitted";
  }
  DiskSaveStorage storage(parent + "/petnest-test/data");
  std::string error;
  EXPECT_FALSE(storage.write("gamejm.json", "x", false, &error));
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  // Going on to open the temporary file after the folder failed would report "No such file" and
  // hide the real reason.
  EXPECT_EQ(error.find("No such file"), std::string::npos) << error;
  // The path is built again because parent may point at /sys by now.
  fs::permissions(folder.path() + "/locked", fs::perms::owner_all);
}

TEST(CallbackHostFileSystemTest, PassesCallsThroughAndFailsWithoutThem) {
  std::map<std::string, std::string> files;
  CallbackHostFileSystem host;
  HostSaveStorage storage(host);
  std::string error;
  // No callback is set yet, so the write has to report failure instead of calling an empty
  // function.
  EXPECT_FALSE(storage.write("gamejm.json", "x", false, &error));
  // The callbacks are assigned after the storage was built, so the storage has to work on this
  // host object and not on an earlier copy of it.
  host.onExists = [&](const std::string& p) { return files.count(p) > 0; };
  // at() throws for an unknown name, so the first write, which asks for a backup while the map is
  // empty, must not read the old text without checking that it exists.
  host.onRead = [&](const std::string& p) -> std::optional<std::string> { return files.at(p); };
  host.onWrite = [&](const std::string& p, const std::string& t) {
    files[p] = t;
    return true;
  };
  ASSERT_TRUE(storage.write("gamejm.json", "one", true, &error));
  ASSERT_TRUE(storage.write("gamejm.json", "two", true, &error));
  EXPECT_EQ(files["gamejm.json"], "two");
  EXPECT_EQ(files["gamejm.json.bak"], "one");
}

}  // namespace
