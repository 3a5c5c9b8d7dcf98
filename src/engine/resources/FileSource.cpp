/*
 * Reads files from disk and holds the path rule that file sources share. DirectorySource runs a
 * caller's path through IsSafeRelativePath before joining it to root_, while ReadWholeFile takes a
 * path as given. ReadText is built on the virtual ReadFile, so it works for every kind of source.
 */
#include "engine/resources/FileSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> FileSource::ReadText(const std::string& path) const {
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  size_t start = 0;
  // The loop also runs when start equals the size, which catches a trailing slash: "a/" leaves an
  // empty last part and is refused. The same test refuses "a//b".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  // Checked first because some platforms let a stream open a directory.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses stop this from being parsed as a function declaration. An empty file
  // gives an empty vector, not none.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> DirectorySource::ReadFile(const std::string& path) const {
  if (!IsSafeRelativePath(path)) return std::nullopt;
  return ReadWholeFile(root_ + "/" + path);
}

bool DirectorySource::Exists(const std::string& path) const {
  if (!IsSafeRelativePath(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(root_ + "/" + path, ec);
}

std::vector<std::string> DirectorySource::List(const std::string& folder) const {
  std::vector<std::string> out;
  // An empty folder means the root itself, so it skips the path check that would refuse it.
  if (!folder.empty() && !IsSafeRelativePath(folder)) return out;
  fs::path base = folder.empty() ? fs::path(root_) : fs::path(root_) / folder;
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to the root rather than to the listed folder, so List("atlas") gives
    // "atlas/pet.json", which ReadFile accepts as it is.
    out.push_back(fs::relative(it->path(), root_, ec).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}
