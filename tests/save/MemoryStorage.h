/*
 * Implements the storage interface over one ordered map from file name to content, so a read sees
 * the latest write at once and nothing outlives the object. No path here reports an error text.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "save/SaveStorage.h"

// Save files in memory, for fuzzing and for tests that need no disk.
class MemoryStorage final : public SaveStorage {
 public:
  bool exists(const std::string& name) override { return files.count(name) > 0; }
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string*) override {
    // The old content has to be copied before the next line replaces it. With no such file yet, an
    // existing ".bak" entry stays as it was.
    if (keepBackup && files.count(name)) files[name + ".bak"] = files[name];
    files[name] = text;
    return true;
  }
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string*) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    files[aside] = it->second;
    if (removeOriginal) files.erase(name);
    return true;
  }
  bool remove(const std::string& name) override {
    files.erase(name);
    return true;
  }
  std::vector<std::string> list(const std::string& prefix) override {
    std::vector<std::string> names;
    for (const auto& [name, text] : files) {
      // Searching from position 0 only makes this a starts-with test, and an empty prefix matches
      // all names.
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }
  std::string describe(const std::string& name) const override { return "memory:" + name; }

  std::map<std::string, std::string> files;
};
