#pragma once

#include <memory>
#include <string>

#include "core/state/GameSkillVo.h"
#include "ui/frame/ParamVo.h"

// What the trait comparison dialog shows and keeps: the trait, its value before and the
// proposed one (as numbers and texts), how they compare (0 worse, 1 equal, 2 better), the
// pet's quality (whose range the rolls use) and the range text.
struct SkillRefreshParamVo : ParamVo {
  std::shared_ptr<GameSkillVo> gameSkillVo;
  std::string oldSkillStr;
  std::string newSkillStr;
  int oldskillval = 0;
  int newskillval = 0;
  int colorIndex = 1;
  int pettype = 1;
  std::string qujian;

  static int Compare(int newValue, int oldValue) {
    return newValue < oldValue ? 0 : (newValue == oldValue ? 1 : 2);
  }
};
