/*
 * Converts a trait to and from an id and its rolled value; the skill row is looked up again on
 * parsing.
 */
#include "core/state/GameSkillVo.h"

#include "core/config/SkillVo.h"
#include "core/state/GameManager.h"

SaveGameSkillVo GameSkillVo::getSaveGameSkillVo() const {
  return {skillVo ? skillVo->id : 0, skillval};
}

std::shared_ptr<GameSkillVo> GameSkillVo::parse(const SaveGameSkillVo& vo) {
  auto skill = std::make_shared<GameSkillVo>();
  skill->skillVo = GameManager::Instance().configManager->GetSkillVoBy(vo.id);
  skill->skillval = vo.skillval;
  return skill;
}
