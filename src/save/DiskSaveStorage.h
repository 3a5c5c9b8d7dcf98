#pragma once

#include <string>

#include "save/SaveStorage.h"

// Save files as ordinary files in one folder. A write goes to name + ".tmp" in the same folder
// (created anew, never through a link), is flushed to the disk (fsync), and is renamed over
// the file; the folder is synced after the
// rename, so the new name survives a power cut too. With a backup, the old file is renamed to
// name + ".bak" just before: a crash between the two renames leaves the old text as the backup
// and no file, which the reader treats as "use the backup".
class DiskSaveStorage final : public SaveStorage {
 public:
  // `folder` is created (with its parents) on the first write.
  explicit DiskSaveStorage(std::string folder);
  ~DiskSaveStorage() override;
  DiskSaveStorage(const DiskSaveStorage&) = delete;
  DiskSaveStorage& operator=(const DiskSaveStorage&) = delete;

  bool exists(const std::string& name) override;
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string* error) override;
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string* error) override;
  bool remove(const std::string& name) override;
  std::vector<std::string> list(const std::string& prefix) override;
  // The file's modification time, which every write and set-aside here stamps in order.
  std::optional<int64_t> writtenAt(const std::string& name) override;
  std::string describe(const std::string& name) const override;

  const std::string& folder() const { return folder_; }

 private:
  // The open folder, created when missing; -1 (with `error`) when that fails.
  int folderFd(std::string* error);

  std::string folder_;
  int dirFd_ = -1;
};

// The persistent data folder: the "data_dir" setting when set, else $XDG_DATA_HOME/petnest,
// else ~/.local/share/petnest.
std::string DefaultDataFolder();
