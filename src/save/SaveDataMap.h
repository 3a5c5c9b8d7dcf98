#pragma once

#include <string>
#include <vector>

// The decrypted main save: key -> JSON text, in the order the keys were first set (keys read
// from the file first, in file order). Each entry keeps its JSON string literal once built, so
// writing the whole map again costs only the entries that changed.
class SaveDataMap {
 public:
  // The text under `key`, or nullptr.
  const std::string* find(const std::string& key) const;
  // Sets the text; a new key goes to the end.
  void set(const std::string& key, std::string text);
  void erase(const std::string& key);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  std::vector<std::string> keys() const;

  // The JSON object of the whole map.
  std::string toJson();

 private:
  struct Entry {
    std::string key;
    std::string text;
    std::string literal;  // `"key":"text"` as JSON, empty until built
  };
  std::vector<Entry> entries_;
};
