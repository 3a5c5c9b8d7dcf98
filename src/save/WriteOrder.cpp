/*
 * Names, orders and prunes the stamped copies of a save file. No state is kept between calls;
 * names and write times come from the storage. A caller writes a copy under a name from
 * NewStampedName, then passes what StampedCopies lists to RemoveOldest, which sorts with
 * InWriteOrder.
 */
#include "save/WriteOrder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// "<digits>" or "<digits>-<digits>".
bool IsStamp(const std::string& text) {
  const auto dash = text.find('-');
  auto digits = [](const std::string& part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos) return digits(text);
  return digits(text.substr(0, dash)) && digits(text.substr(dash + 1));
}
}  // namespace

std::vector<std::string> InWriteOrder(SaveStorage& storage, std::vector<std::string> names) {
  std::vector<std::pair<int64_t, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    // A copy whose time the storage cannot give counts as 0, so it sorts early and RemoveOldest
    // takes it first.
    const int64_t at = storage.writtenAt(name).value_or(0);
    keyed.emplace_back(at, std::move(name));
  }
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& [at, name] : keyed) names.push_back(std::move(name));
  return names;
}

std::vector<std::string> RemoveOldest(SaveStorage& storage, std::vector<std::string> names,
                                      size_t keep) {
  std::vector<std::string> removed;
  if (names.size() <= keep) return removed;
  names = InWriteOrder(storage, std::move(names));
  // Adding keep to i avoids subtracting unsigned sizes. With five names and keep at 3, indexes 0
  // and 1 go; a name that cannot be removed is left out of the result and no other goes in its
  // place.
  for (size_t i = 0; i + keep < names.size(); ++i) {
    if (storage.remove(names[i])) removed.push_back(names[i]);
  }
  return removed;
}

std::vector<std::string> StampedCopies(SaveStorage& storage, const std::string& file,
                                       const std::string& mark) {
  const std::string prefix = file + mark;
  std::vector<std::string> names;
  for (std::string& name : storage.list(prefix)) {
    if (IsStamp(name.substr(prefix.size()))) names.push_back(std::move(name));
  }
  return names;
}

std::string NewStampedName(SaveStorage& storage, const std::string& file, const std::string& mark,
                           int64_t time) {
  const std::string stem = file + mark + std::to_string(time);
  std::string name = stem;
  for (int n = 1; storage.exists(name); ++n) name = stem + "-" + std::to_string(n);
  return name;
}
