// Packs one resource bundle at build time:
//   petnest_pack_bundle --assets assets --bundle assets/bundles/atlas --out build/bundles/atlas.ab
//                       [--depfile build/bundles/atlas.ab.d]
// The depfile lists every file and folder read, so the build repacks when any of them changes.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/resources/BundlePacker.h"

namespace {
std::string Escape(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '$') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  std::string assets, bundle, out, depfile;
  // Arguments are read in pairs. An unknown flag is skipped together with its value, a last flag
  // without a value is ignored, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--assets")
      assets = argv[i + 1];
    else if (flag == "--bundle")
      bundle = argv[i + 1];
    else if (flag == "--out")
      out = argv[i + 1];
    else if (flag == "--depfile")
      depfile = argv[i + 1];
  }
  if (assets.empty() || bundle.empty() || out.empty()) {
    std::fprintf(stderr, "usage: %s --assets DIR --bundle DIR --out FILE [--depfile FILE]\n",
                 argv[0]);
    return 2;
  }
  std::string error;
  auto packed = PackBundle(assets, bundle, &error);
  if (!packed) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  // Writing beside the target and renaming means a failed write leaves the previous bundle
  // untouched.
  std::string temp = out + ".tmp";
  {
    // The enclosing block closes the stream, flushing its buffer, before the rename.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(packed->bytes.data()),
            static_cast<std::streamsize>(packed->bytes.size()));
    if (!f) {
      std::fprintf(stderr, "error: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "error: cannot replace %s\n", out.c_str());
    return 1;
  }
  if (!depfile.empty()) {
    std::ofstream d(depfile, std::ios::trunc);
    // Writes one make rule, the bundle as target and one input per continued line, and only after
    // the bundle is in place.
    d << Escape(out) << ":";
    for (const auto& input : packed->inputs) d << " \\\n  " << Escape(input);
    d << "\n";
  }
  return 0;
}
