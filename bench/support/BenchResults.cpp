/*
 * Merges each figure by reading the whole results file, setting one key and rewriting it, so
 * programs must record in turn.
 */
#include "support/BenchResults.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

std::filesystem::path ResultsPath() {
  if (const char* path = std::getenv("PETNEST_BENCH_RESULTS")) return path;
  return "build/bench/results.json";
}

}  // namespace

void RecordFigure(const std::string& name, double value) {
  std::printf("%-40s %.6g\n", name.c_str(), value);
  const std::filesystem::path path = ResultsPath();
  nlohmann::json results = nlohmann::json::object();
  if (std::ifstream in{path}) {
    // With exceptions off, unparsable text gives a discarded value, not an object, so a damaged
    // file restarts empty.
    results = nlohmann::json::parse(in, nullptr, false);
    if (!results.is_object()) results = nlohmann::json::object();
  }
  results[name] = value;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream{path} << results.dump(2) << '\n';
}

bool QuickBench() {
  const char* quick = std::getenv("PETNEST_BENCH_QUICK");
  // A variable set to an empty string counts as unset.
  return quick && *quick;
}
