/*
 * Keeps a second running program out of a data folder by holding an exclusive flock on a file
 * inside it; closing the descriptor in the destructor gives the lock up.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder, std::string* message) {
  std::error_code ec;
  // The error code is not read: a folder that could not be created makes the open below fail,
  // which reports it.
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *message = "cannot open the lock file " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close() may overwrite errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      *message = "另一个宠物小窝正在使用存档文件夹 " + folder + "，这次什么也没有改动";
      return Result::Busy;
    }
    *message = "cannot lock " + path + ": " + std::strerror(why);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Locked;
}
