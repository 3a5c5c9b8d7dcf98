/*
 * Converts a puzzle level or challenge to its save record and back.
 */
#include "core/state/GameGkVo.h"

#include "core/config/GkVo.h"
#include "core/state/GameManager.h"

SaveGameGkVo GameGkVo::getSaveGameGkVo() const { return {gkVo ? gkVo->id : 0, type, state, time}; }

std::shared_ptr<GameGkVo> GameGkVo::parse(const SaveGameGkVo& vo) {
  auto gk = std::make_shared<GameGkVo>();
  // Saving writes id 0 when there is no row, so gkVo then stays null without a lookup.
  if (vo.id != 0) gk->gkVo = GameManager::Instance().configManager->GetGkVo(vo.id);
  gk->type = vo.type;
  gk->state = vo.state;
  gk->time = vo.time;
  return gk;
}
