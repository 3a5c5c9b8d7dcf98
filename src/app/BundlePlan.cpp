/*
 * Turns a platform type into the ordered list of bundles to load. For walks one fixed order and
 * gives each step a file name and an address, which is either a path under the package folder or a
 * URL built by BundleRequest::JoinUrl. Nothing is opened or requested while planning;
 * DefaultPackageDir is the part that looks at the disk, to find that folder.
 */
#include "app/BundlePlan.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/BundleRequest.h"
#include "core/tools/GameTool.h"

namespace {
constexpr BundleStep::Kind kOrder[] = {BundleStep::Kind::Role, BundleStep::Kind::Atlas,
                                       BundleStep::Kind::Prefab};
}

const char* BundlePlan::PackagedPath(BundleStep::Kind kind) {
  switch (kind) {
    case BundleStep::Kind::Role:
      return "/Android/role.ab";
    case BundleStep::Kind::Atlas:
      return "/Android/atlas.ab";
    case BundleStep::Kind::Prefab:
      return "/Android/prefab.ab";
  }
  return "";
}

const char* BundlePlan::RemotePath(BundleStep::Kind kind) {
  switch (kind) {
    case BundleStep::Kind::Role:
      return "/uploads/20251019/e5e5e0216df5961960096efccbd3174c.ab";
    case BundleStep::Kind::Atlas:
      return "/uploads/20251019/26e96e03bdf65031b82372a0d31efd01.ab";
    case BundleStep::Kind::Prefab:
      return "/uploads/20251019/6fcdd7b98a75fdb01185bfe772d76922.ab";
  }
  return "";
}

const char* BundlePlan::FileName(BundleStep::Kind kind) {
  switch (kind) {
    case BundleStep::Kind::Role:
      return "role.ab";
    case BundleStep::Kind::Atlas:
      return "atlas.ab";
    case BundleStep::Kind::Prefab:
      return "prefab.ab";
  }
  return "";
}

std::vector<BundleStep> BundlePlan::For(const std::string& platformType,
                                        const std::string& packageDir,
                                        const std::string& assetServer) {
  const bool remote = platformType == GameTool::Douyin;
  std::vector<BundleStep> steps;
  for (auto kind : kOrder) {
    BundleStep step{kind, FileName(kind), {}};
    // With an empty assetServer, JoinUrl returns an empty address, which BundleRequest::Send
    // answers with a failure. The packaged paths start with '/', so packageDir "data" gives
    // "data/Android/role.ab".
    step.address = remote ? BundleRequest::JoinUrl(assetServer, RemotePath(kind))
                          : packageDir + PackagedPath(kind);
    steps.push_back(std::move(step));
  }
  return steps;
}

std::string BundlePlan::DefaultPackageDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("PETNEST_PACKAGE_DIR"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  const auto dir = exe.parent_path();
  // For /opt/game/bin/petnest this tries /opt/game/bin/data, then /opt/game/data; a candidate
  // counts when it holds a folder named Android.
  for (const auto& candidate : {dir / "data", dir.parent_path() / "data"}) {
    if (std::filesystem::is_directory(candidate / "Android", ec)) return candidate.string();
  }
  return (dir / "data").string();
}
