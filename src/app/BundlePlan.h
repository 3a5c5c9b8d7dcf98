#pragma once

#include <string>
#include <vector>

// The three resource bundles loaded behind the loading screen, in order, and where each comes
// from on the platform in force.
struct BundleStep {
  enum class Kind { Role, Atlas, Prefab };
  Kind kind;
  std::string file;     // the packed file's name ("role.ab")
  std::string address;  // a path in the packaged data folder, or a URL on the asset server
};

class BundlePlan {
 public:
  // Paths inside the packaged data folder and on the asset server.
  static const char* PackagedPath(BundleStep::Kind kind);  // "/Android/role.ab"
  static const char* RemotePath(BundleStep::Kind kind);    // "/uploads/20251019/….ab"
  static const char* FileName(BundleStep::Kind kind);      // "role.ab"

  // "Douyin": from `assetServer` (the asset server base address); every other platform type
  // from the packaged data folder `packageDir`.
  static std::vector<BundleStep> For(const std::string& platformType, const std::string& packageDir,
                                     const std::string& assetServer);

  // The packaged data folder next to the program: <program dir>/data, or <program dir>/../data
  // for the test and benchmark programs one folder deeper; PETNEST_PACKAGE_DIR overrides.
  static std::string DefaultPackageDir();
};
