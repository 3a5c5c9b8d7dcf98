/*
 * Saves a caught fish as its row's id alone; parse needs loaded tables and leaves fishVo null for
 * an unknown id.
 */
#include "core/state/GameFishVo.h"

#include "core/config/FishVo.h"
#include "core/state/GameManager.h"

SaveGameFishVo GameFishVo::getSaveGameFishVo() const { return {fishVo ? fishVo->id : 0}; }

std::shared_ptr<GameFishVo> GameFishVo::parse(const SaveGameFishVo& vo) {
  auto fish = std::make_shared<GameFishVo>();
  fish->fishVo = GameManager::Instance().configManager->getFishVo(vo.id);
  return fish;
}
