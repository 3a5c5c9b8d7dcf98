#pragma once

#include <string>

#include "core/tools/ChildParamVo.h"

// What a reward is called under its picture, in the words of its prompt: "金币", "钻石",
// "旅行券", "体力", "宠物粮食", "皮肤碎片", "建筑皮肤", "宠物碎片", or the box's own name
// ("稀有宠物盒"). Empty for a kind the game does not know.
std::string RewardLabel(const ChildParamVo& reward);

// Whether a reward gets a cell: one that gives nothing (an amount of 0) does not. A whole skin
// ("buildid") carries no amount and is always shown.
bool RewardShown(const ChildParamVo& reward);
