/*
 * Keeps a ledger of rewards promised but not yet granted, as texts in GameManager's jiangliOwed.
 * OweRewards adds an entry and returns its text, which is the key SettleOwed needs to remove it;
 * PayOwedRewards grants whatever is still listed. Only type, paramInt and paramLong survive the
 * trip through text.
 */
#include "core/tools/OwedRewards.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"

// Gold 500 and one food of kind 1 give "gold,0,500;food,1,1".
std::string OwedText(const std::vector<ChildParamVo>& rewards) {
  std::string out;
  for (const auto& r : rewards) {
    if (!out.empty()) out += ';';
    out += r.type + ',' + std::to_string(r.paramInt) + ',' + std::to_string(r.paramLong);
  }
  return out;
}

namespace {
// True only if the whole text is a number in T's range; "12x" fails.
template <typename T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::vector<ChildParamVo> OwedRewards(const std::string& text) {
  std::vector<ChildParamVo> out;
  std::istringstream entries(text);
  for (std::string entry; std::getline(entries, entry, ';');) {
    std::istringstream parts(entry);
    std::string type, id, amount, extra;
    ChildParamVo vo;
    // A malformed entry is skipped alone; the others still count.
    if (!std::getline(parts, type, ',') || !std::getline(parts, id, ',') ||
        !std::getline(parts, amount, ',') || std::getline(parts, extra, ',') || type.empty() ||
        !Number(id, vo.paramInt) || !Number(amount, vo.paramLong))
      continue;
    vo.type = type;
    out.push_back(std::move(vo));
  }
  return out;
}

std::string OweRewards(const std::vector<ChildParamVo>& rewards) {
  std::string text = OwedText(rewards);
  GameManager::Instance().jiangliOwed.push_back(text);
  return text;
}

void SettleOwed(const std::string& text) {
  GameManager& gm = GameManager::Instance();
  auto& owed = gm.jiangliOwed;
  // Erases one match, so an equal debt owed twice stays listed once.
  if (auto it = std::find(owed.begin(), owed.end(), text); it != owed.end()) owed.erase(it);
  gm.markChanged(SaveRecord::Base);
}

void PayOwedRewards() {
  GameManager& gm = GameManager::Instance();
  if (gm.jiangliOwed.empty()) return;
  // The list is emptied before granting, so the loop runs over a local copy that changes to
  // jiangliOwed cannot disturb.
  const std::vector<std::string> owed = std::move(gm.jiangliOwed);
  gm.jiangliOwed.clear();
  for (const std::string& text : owed) DataTool::chulijiangli(OwedRewards(text), 1);
  gm.markChanged(SaveRecord::Base);
}
