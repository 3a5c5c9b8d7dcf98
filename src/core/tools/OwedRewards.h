#pragma once

#include <string>
#include <vector>

#include "core/tools/ChildParamVo.h"

// Reward lists counted but not yet paid (a prize whose popup is still open). Each is kept in
// the main save as text ("zuan,0,10;travel,0,5") in the same write as what counts it, so that
// a game killed before the popup paid pays it on the next start.

// The text of `rewards`, and back; entries that do not read as kind, id, amount are skipped.
std::string OwedText(const std::vector<ChildParamVo>& rewards);
std::vector<ChildParamVo> OwedRewards(const std::string& text);

// Adds `rewards` to what is owed (the caller saves); returns its text for SettleOwed.
std::string OweRewards(const std::vector<ChildParamVo>& rewards);
// The list `text` was paid: one copy leaves the owed lists and the base record is saved.
void SettleOwed(const std::string& text);
// Pays and clears every owed list, saving the change (at start-up).
void PayOwedRewards();
