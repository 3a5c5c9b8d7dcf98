/*
 * Converts a role-skin piece to and from its save record, storing the row by id (0 when none) and
 * looking it up again on parsing.
 */
#include "core/state/GameRoleskinVo.h"

#include "core/config/RoleskinVo.h"
#include "core/state/GameManager.h"

SaveGameRoleskinVo GameRoleskinVo::getSaveGameRoleskinVo() const {
  return {roleskinVo ? roleskinVo->id : 0, 0, state};
}

std::shared_ptr<GameRoleskinVo> GameRoleskinVo::parse(const SaveGameRoleskinVo& vo) {
  auto piece = std::make_shared<GameRoleskinVo>();
  piece->roleskinVo = GameManager::Instance().configManager->GetRoleskinVo(vo.id);
  piece->state = vo.state;
  return piece;
}
