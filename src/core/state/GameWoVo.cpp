/*
 * Converts a nest and the pet in it to and from the save record, and builds that pet's text key.
 */
#include "core/state/GameWoVo.h"

#include "core/config/WoVo.h"
#include "core/state/GameManager.h"

SaveGameWoVo GameWoVo::getSaveGameWoVo() const {
  SaveGameWoVo vo;
  vo.id = woVo ? woVo->id : 0;
  vo.isJiesuo = isJiesuo;
  if (gamePetVo) vo.saveGamePetVo = gamePetVo->getSaveGamePetVo();
  return vo;
}

std::shared_ptr<GameWoVo> GameWoVo::parse(const SaveGameWoVo& vo) {
  auto wo = std::make_shared<GameWoVo>();
  wo->woVo = GameManager::Instance().configManager->GetWoVoBy(vo.id);
  wo->isJiesuo = vo.isJiesuo;
  // An empty nest has no saved pet, so gamePetVo stays null.
  if (vo.saveGamePetVo) wo->gamePetVo = GamePetVo::parse(*vo.saveGamePetVo);
  return wo;
}

std::string GameWoVo::GetPetIdStr() const {
  if (!gamePetVo) return "";
  return "pet_" + std::to_string(gamePetVo->id);
}
