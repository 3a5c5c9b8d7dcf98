// Preloaded into the game (LD_PRELOAD) by the kill tests: the process kills itself with SIGKILL
// just before its Nth rename, N from PETNEST_KILL_AT_RENAME, the way a power cut or a killed
// task would stop it between two steps of a write. Without the variable it changes nothing.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long> renames{0};

void MaybeDie() {
  static const long at = [] {
    const char* text = std::getenv("PETNEST_KILL_AT_RENAME");
    return text ? std::atol(text) : 0L;
  }();
  if (at > 0 && ++renames == at) ::kill(::getpid(), SIGKILL);
}
}  // namespace

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
  using Fn = int (*)(int, const char*, int, const char*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "renameat"));
  MaybeDie();
  return real(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int rename(const char* oldpath, const char* newpath) {
  using Fn = int (*)(const char*, const char*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
  MaybeDie();
  return real(oldpath, newpath);
}
