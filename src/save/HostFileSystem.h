#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "save/SaveStorage.h"

// The mini-game host's file system as its SDK offers it: whether a file exists, read a whole
// file as UTF-8, write a whole file as UTF-8. The host layer supplies the real one; until then
// FolderHostFileSystem stands in for it.
class HostFileSystem {
 public:
  virtual ~HostFileSystem() = default;
  virtual bool exists(const std::string& path) = 0;
  virtual std::optional<std::string> readFile(const std::string& path) = 0;
  virtual bool writeFile(const std::string& path, const std::string& text) = 0;
};

// A host file system made of three callables, so a layer that cannot see this header's
// classes can hand its own calls over.
class CallbackHostFileSystem final : public HostFileSystem {
 public:
  std::function<bool(const std::string&)> onExists;
  std::function<std::optional<std::string>(const std::string&)> onRead;
  std::function<bool(const std::string&, const std::string&)> onWrite;

  bool exists(const std::string& path) override { return onExists && onExists(path); }
  std::optional<std::string> readFile(const std::string& path) override {
    return onRead ? onRead(path) : std::nullopt;
  }
  bool writeFile(const std::string& path, const std::string& text) override {
    return onWrite && onWrite(path, text);
  }
};

// The desktop stand-in: host files are files in one folder, written atomically.
class FolderHostFileSystem final : public HostFileSystem {
 public:
  explicit FolderHostFileSystem(std::string folder);
  ~FolderHostFileSystem() override;
  bool exists(const std::string& path) override;
  std::optional<std::string> readFile(const std::string& path) override;
  bool writeFile(const std::string& path, const std::string& text) override;

 private:
  std::unique_ptr<SaveStorage> disk_;
};

// Save files kept in a host file system. The host can neither rename, remove nor list, so a
// backup is a copy of the old text written before the new one, a file set aside is a copy, and
// a removed file is left empty.
class HostSaveStorage final : public SaveStorage {
 public:
  explicit HostSaveStorage(HostFileSystem& host) : host_(host) {}

  bool exists(const std::string& name) override { return host_.exists(name); }
  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string* error) override;
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string* error) override;
  bool remove(const std::string& name) override {
    return !host_.exists(name) || host_.writeFile(name, "");
  }
  std::vector<std::string> list(const std::string&) override { return {}; }
  bool canList() const override { return false; }
  std::string describe(const std::string& name) const override { return "host:" + name; }

 private:
  HostFileSystem& host_;
};
