#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

struct SkillVo;  // core/config/SkillVo.h

// A pet's trait: the skill row and the value rolled for it.
class GameSkillVo {
 public:
  std::shared_ptr<SkillVo> skillVo;
  int skillval = 0;

  SaveGameSkillVo getSaveGameSkillVo() const;
  static std::shared_ptr<GameSkillVo> parse(const SaveGameSkillVo& vo);
};
