/*
 * Makes a unique folder with mkdtemp, then hands it to LoadAppSettings as the launch options' data
 * folder.
 */
#include "support/BenchGame.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/AppSettings.h"
#include "app/CommandLine.h"

std::string PrepareHeadlessRun(const char* bench, bool fast) {
  std::string pattern = std::string("/tmp/petnest-") + bench + "-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name from here on.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "%s: no data folder: %s\n", bench, std::strerror(errno));
    return {};
  }
  LaunchOptions launch;
  launch.dataDir = pattern;
  launch.headless = true;
  launch.fast = fast;
  std::string error;
  if (!LoadAppSettings(PETNEST_ASSETS_DIR, launch, &error)) {
    std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
    return {};
  }
  return pattern;
}
