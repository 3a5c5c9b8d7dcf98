/*
 * Adapts the two storage interfaces to each other. FolderHostFileSystem answers the host's file
 * calls from a DiskSaveStorage, while HostSaveStorage builds the save operations from the host's
 * exists, read and write alone. As those cannot move a file, the order of the writes is what keeps
 * the old text.
 */
#include "save/HostFileSystem.h"

#include "save/DiskSaveStorage.h"

FolderHostFileSystem::FolderHostFileSystem(std::string folder)
    : disk_(std::make_unique<DiskSaveStorage>(std::move(folder))) {}

FolderHostFileSystem::~FolderHostFileSystem() = default;

bool FolderHostFileSystem::exists(const std::string& path) { return disk_->exists(path); }

std::optional<std::string> FolderHostFileSystem::readFile(const std::string& path) {
  return disk_->read(path);
}

bool FolderHostFileSystem::writeFile(const std::string& path, const std::string& text) {
  return disk_->write(path, text, false, nullptr);
}

std::optional<std::string> HostSaveStorage::read(const std::string& name) {
  if (!host_.exists(name)) return std::nullopt;
  return host_.readFile(name);
}

bool HostSaveStorage::write(const std::string& name, const std::string& text, bool keepBackup,
                            std::string* error) {
  if (keepBackup && host_.exists(name)) {
    // An empty or unreadable old file is not copied, so it cannot replace a backup that has text.
    // A backup that fails stops the write before the file itself is touched.
    if (auto old = host_.readFile(name);
        old && !old->empty() && !host_.writeFile(name + ".bak", *old)) {
      if (error) *error = "cannot keep backup " + describe(name + ".bak");
      return false;
    }
  }
  if (!host_.writeFile(name, text)) {
    if (error) *error = "cannot write " + describe(name);
    return false;
  }
  return true;
}

bool HostSaveStorage::setAside(const std::string& name, const std::string& aside, bool,
                               std::string* error) {
  auto text = read(name);
  if (!text || !host_.writeFile(aside, *text)) {
    if (error) *error = "cannot copy " + describe(name) + " to " + describe(aside);
    return false;
  }
  return true;
}
