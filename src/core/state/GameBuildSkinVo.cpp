/*
 * Saves a building skin as its row's id, count and state, and rebuilds it from the loaded tables;
 * an unknown id leaves the row null.
 */
#include "core/state/GameBuildSkinVo.h"

#include "core/config/BuildSkinVo.h"
#include "core/state/GameManager.h"

SaveGameBuildSkinVo GameBuildSkinVo::getSaveGameBuildSkinVo() const {
  return {buildSkinVo ? buildSkinVo->id : 0, num, state};
}

std::shared_ptr<GameBuildSkinVo> GameBuildSkinVo::parse(const SaveGameBuildSkinVo& vo) {
  auto skin = std::make_shared<GameBuildSkinVo>();
  skin->buildSkinVo = GameManager::Instance().configManager->getBuildSkinVo(vo.id);
  skin->num = vo.num;
  skin->state = vo.state;
  return skin;
}
