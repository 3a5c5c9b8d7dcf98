// Preloaded into the game (LD_PRELOAD) by the kill tests: the process kills itself with SIGKILL
// just before its Nth rename, N from PETNEST_KILL_AT_RENAME, the way a power cut or a killed
// task would stop it between two steps of a write. Without the variable it changes nothing.
// With PETNEST_KILL_RENAME_MATCH set, only renames whose new name holds that text count (the
// save files' renames, not the log's or the art cache's).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<long> renames{0};

void MaybeDie(const char* newpath) {
  static const long at = [] {
    const char* text = std::getenv("PETNEST_KILL_AT_RENAME");
    return text ? std::atol(text) : 0L;
  }();
  static const char* match = std::getenv("PETNEST_KILL_RENAME_MATCH");
  if (match && (!newpath || !std::strstr(newpath, match))) return;
  if (at > 0 && ++renames == at) ::kill(::getpid(), SIGKILL);
}
}  // namespace

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  using Fn = int (*)(int, const char*, int, const char*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "renameat"));
  MaybeDie(newpath);
  return real(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int rename(const char* oldpath, const char* newpath) {
  using Fn = int (*)(const char*, const char*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
  MaybeDie(newpath);
  return real(oldpath, newpath);
}
