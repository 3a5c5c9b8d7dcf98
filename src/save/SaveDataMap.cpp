/*
 * Implements a map from key to text as a plain vector searched front to back, so the order of
 * first insertion is the order written out.
 */
#include "save/SaveDataMap.h"

#include "save/JsonValue.h"

const std::string* SaveDataMap::find(const std::string& key) const {
  for (const auto& e : entries_) {
    // The pointer leads into entries_, so a later set(), erase() or clear() can invalidate it.
    if (e.key == key) return &e.text;
  }
  return nullptr;
}

void SaveDataMap::set(const std::string& key, std::string text) {
  for (auto& e : entries_) {
    if (e.key == key) {
      // Equal text keeps its literal; otherwise clearing it makes toJson() quote the entry again.
      if (e.text != text) {
        e.text = std::move(text);
        e.literal.clear();
      }
      return;
    }
  }
  entries_.push_back({key, std::move(text), {}});
}

void SaveDataMap::erase(const std::string& key) {
  std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
}

std::vector<std::string> SaveDataMap::keys() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.key);
  return out;
}

std::string SaveDataMap::toJson() {
  // Two braces, then each literal plus a comma.
  size_t size = 2;
  for (auto& e : entries_) {
    if (e.literal.empty()) e.literal = savejson::Quote(e.key) + ":" + savejson::Quote(e.text);
    size += e.literal.size() + 1;
  }
  std::string out;
  out.reserve(size);
  out.push_back('{');
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += entries_[i].literal;
  }
  out.push_back('}');
  return out;
}
