// The browser build's save folder is an IndexedDB-backed folder (IDBFS) whose files live in
// memory: after each change the page copies the folder to IndexedDB (web/petnest-storage.js),
// one transaction at a time, so a closed page keeps the last whole save.
#include "save/LastingStorage.h"

extern "C" void petnest_storage_changed();

namespace {

class SyncedStorage final : public SaveStorage {
 public:
  explicit SyncedStorage(std::unique_ptr<SaveStorage> inner) : inner_(std::move(inner)) {}

  bool exists(const std::string& name) override { return inner_->exists(name); }
  std::optional<std::string> read(const std::string& name) override { return inner_->read(name); }
  bool write(const std::string& name, const std::string& text, bool keepBackup,
             std::string* error) override {
    return Changed(inner_->write(name, text, keepBackup, error));
  }
  bool setAside(const std::string& name, const std::string& aside, bool removeOriginal,
                std::string* error) override {
    return Changed(inner_->setAside(name, aside, removeOriginal, error));
  }
  bool remove(const std::string& name) override { return Changed(inner_->remove(name)); }
  std::vector<std::string> list(const std::string& prefix) override { return inner_->list(prefix); }
  bool canList() const override { return inner_->canList(); }
  std::string describe(const std::string& name) const override { return inner_->describe(name); }

 private:
  static bool Changed(bool ok) {
    petnest_storage_changed();
    return ok;
  }
  std::unique_ptr<SaveStorage> inner_;
};

}  // namespace

std::unique_ptr<SaveStorage> MakeLasting(std::unique_ptr<SaveStorage> storage) {
  return std::make_unique<SyncedStorage>(std::move(storage));
}
