#pragma once

#include <vector>

#include "core/tools/ChildParamVo.h"

struct Day7Vo;
struct ZaixianVo;

// The reward lists of the daily features, as the reward grant takes them.
namespace DayRewards {
// Sign-in day `day` (1-7) by its Day7Vo: fragments of one random skin, tickets, a pet box, or
// a whole skin. Empty for an unknown day or type.
std::vector<ChildParamVo> SignIn(int day);
// An online reward: tickets (type 3), fragments of one random skin (type 2), or `num` minutes
// of the player's gold income (type 1, as its cell shows it).
std::vector<ChildParamVo> Online(const ZaixianVo& vo);
}  // namespace DayRewards
