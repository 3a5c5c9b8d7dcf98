#include "save/DiskSaveStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/settings/Settings.h"

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// write may take just part of the text, so the loop goes on from done until all is handed over; a
// call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The time a file just written or set aside is stamped with: the system clock (not the game's,
// which the player can move), but always after the last stamp given, so files written one after
// another keep their order even within one tick of the clock.
timespec NextStamp() {
  static std::atomic<int64_t> last{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t ns = static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  int64_t prev = last.load();
  int64_t next = 0;
  do {
    next = std::max(ns, prev + 1);
  } while (!last.compare_exchange_weak(prev, next));
  return timespec{static_cast<time_t>(next / 1'000'000'000),
                  static_cast<long>(next % 1'000'000'000)};
}

}  // namespace

DiskSaveStorage::DiskSaveStorage(std::string folder) : folder_(std::move(folder)) {}

DiskSaveStorage::~DiskSaveStorage() {
  if (dirFd_ >= 0) ::close(dirFd_);
}

int DiskSaveStorage::folderFd(std::string* error) {
  // Once open, the descriptor is reused and the folder isn't created again; the destructor closes
  // it.
  if (dirFd_ >= 0) return dirFd_;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    // The reason the folder could not be made (no permission, a file in the way), not the
    // missing folder that opening it would report next.
    if (error) *error = "cannot create folder " + folder_ + ": " + ec.message();
    return -1;
  }
  dirFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0 && error) *error = Errno("cannot open folder " + folder_);
  return dirFd_;
}

bool DiskSaveStorage::exists(const std::string& name) {
  struct stat st {};
  // Regular files only: a folder of that name counts as absent.
  return ::stat(describe(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty file gives an empty string; nullopt means it couldn't be opened or read.
std::optional<std::string> DiskSaveStorage::read(const std::string& name) {
  const int fd = ::open(describe(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool DiskSaveStorage::write(const std::string& name, const std::string& text, bool keepBackup,
                            std::string* error) {
  const int dir = folderFd(error);
  if (dir < 0) return false;
  const std::string tmp = name + ".tmp";
  // Whatever stands at the temporary name (a file left by a crash, or a link planted there)
  // goes first; the new file is then created exclusively, so the write never goes through a
  // link into some other file.
  if (::unlinkat(dir, tmp.c_str(), 0) != 0 && errno != ENOENT) {
    if (error) *error = Errno("cannot remove the stale " + describe(tmp));
    return false;
  }
  const int fd =
      ::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = Errno("cannot create " + describe(tmp));
    return false;
  }
  const timespec stamp = NextStamp();
  const timespec times[2] = {stamp, stamp};
  const bool written = WriteAll(fd, text) && ::futimens(fd, times) == 0 && ::fsync(fd) == 0;
  const std::string writeError = written ? std::string() : Errno("cannot write " + describe(tmp));
  if (::close(fd) != 0 || !written) {
    if (error) *error = written ? Errno("cannot close " + describe(tmp)) : writeError;
    ::unlinkat(dir, tmp.c_str(), 0);
    return false;
  }
  if (keepBackup) {
    const std::string bak = name + ".bak";
    if (::renameat(dir, name.c_str(), dir, bak.c_str()) != 0 && errno != ENOENT) {
      if (error) *error = Errno("cannot keep backup " + describe(bak));
      ::unlinkat(dir, tmp.c_str(), 0);
      return false;
    }
  }
  if (::renameat(dir, tmp.c_str(), dir, name.c_str()) != 0) {
    if (error) *error = Errno("cannot replace " + describe(name));
    return false;
  }
  ::fsync(dir);
  return true;
}

bool DiskSaveStorage::setAside(const std::string& name, const std::string& aside,
                               bool removeOriginal, std::string* error) {
  const int dir = folderFd(error);
  if (dir < 0) return false;
  if (removeOriginal) {
    if (::renameat(dir, name.c_str(), dir, aside.c_str()) != 0) {
      if (error) *error = Errno("cannot move " + describe(name) + " to " + describe(aside));
      return false;
    }
    // Set aside now: that is its place among the other copies, whenever its text was written.
    const timespec stamp = NextStamp();
    const timespec times[2] = {stamp, stamp};
    ::utimensat(dir, aside.c_str(), times, AT_SYMLINK_NOFOLLOW);
    ::fsync(dir);
    return true;
  }
  auto text = read(name);
  if (!text) {
    if (error) *error = Errno("cannot read " + describe(name));
    return false;
  }
  return write(aside, *text, false, error);
}

bool DiskSaveStorage::remove(const std::string& name) {
  const int dir = folderFd(nullptr);
  if (dir < 0) return false;
  // A file already gone counts as removed.
  if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) return false;
  ::fsync(dir);
  return true;
}

std::optional<int64_t> DiskSaveStorage::writtenAt(const std::string& name) {
  struct stat st {};
  if (::lstat(describe(name).c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

std::vector<std::string> DiskSaveStorage::list(const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder ends the loop at once and gives an empty list.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Matches the start of the name only, so the prefix "save" also brings in "save.bak" and
    // "save.tmp". The order is whatever the file system yields.
    if (name.rfind(prefix, 0) == 0) names.push_back(std::move(name));
  }
  return names;
}

std::string DiskSaveStorage::describe(const std::string& name) const {
  return folder_ + "/" + name;
}

// The first usable source wins: the setting, then XDG_DATA_HOME, then HOME.
std::string DefaultDataFolder() {
  const std::string configured = Settings::Instance().Get("data_dir");
  if (!configured.empty()) return configured;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, since it would depend on the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/petnest";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/petnest";
  // With neither variable usable, the folder is relative to the working directory.
  return "petnest-data";
}
