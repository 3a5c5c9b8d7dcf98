#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Somewhere files can be read from by relative path ("atlas/pet.json"): a folder on disk or a
// loaded resource bundle. Paths use '/' and never leave the source (".." is refused).
class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) const = 0;
  virtual bool Exists(const std::string& path) const = 0;
  // Every file under `folder` ("" = all), as paths relative to the source, sorted.
  virtual std::vector<std::string> List(const std::string& folder) const = 0;
  // Shown in error messages: the folder or the bundle's name.
  virtual std::string Describe() const = 0;

  std::optional<std::string> ReadText(const std::string& path) const;
};

// True for a relative path without "..", empty parts, backslashes or a leading '/'.
bool IsSafeRelativePath(const std::string& path);

// A folder on disk.
class DirectorySource : public FileSource {
 public:
  explicit DirectorySource(std::string root) : root_(std::move(root)) {}
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) const override;
  bool Exists(const std::string& path) const override;
  std::vector<std::string> List(const std::string& folder) const override;
  std::string Describe() const override { return root_; }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

// Reads a whole file; none when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
