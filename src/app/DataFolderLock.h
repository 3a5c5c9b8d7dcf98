#pragma once

#include <string>

// One writer per data folder: an exclusive lock (flock) on "petnest.lock" in the folder, held
// for the whole run. A second game, or an import while a game runs, would otherwise undo the
// other's writes. The lock goes with the process, so a killed game leaves none behind.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "petnest.lock";
  enum class Result {
    Locked,       // this run holds the folder
    Busy,         // another run holds it
    Unavailable,  // no lock file can be made there (no folder, no permission): no save can be
                  // written either, which the saves report themselves
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock of `folder` (made when missing) without waiting. Busy and Unavailable say
  // why in `message`, one line.
  Result Acquire(const std::string& folder, std::string* message);

 private:
  int fd_ = -1;
};
