/*
 * Joins texts with '|' for the save and splits them again, so "a" and "b" become "a|b"; empty
 * pieces are dropped on reading.
 */
#include "core/state/SaveFieldKinds.h"

#include <sstream>

savefield::Texts::Save savefield::Texts::ToSave(const State& v) {
  if (v.empty()) return std::nullopt;
  std::string text;
  for (const auto& list : v) text += (text.empty() ? "" : "|") + list;
  return text;
}

savefield::Texts::State savefield::Texts::ToState(const Save& v) {
  State lists;
  if (!v) return lists;
  std::istringstream in(*v);
  for (std::string list; std::getline(in, list, '|');)
    if (!list.empty()) lists.push_back(list);
  return lists;
}
