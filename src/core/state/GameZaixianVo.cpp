/*
 * Converts an online-time reward to and from its save record, keeping the row's id (0 when none)
 * and the state.
 */
#include "core/state/GameZaixianVo.h"

#include "core/config/ZaixianVo.h"
#include "core/state/GameManager.h"

SaveGameZaixianVo GameZaixianVo::getSaveGameZaixianVo() const {
  return {zaixianVo ? zaixianVo->id : 0, state};
}

std::shared_ptr<GameZaixianVo> GameZaixianVo::parse(const SaveGameZaixianVo& vo) {
  auto reward = std::make_shared<GameZaixianVo>();
  reward->zaixianVo = GameManager::Instance().configManager->getZaixianVo(vo.id);
  reward->state = vo.state;
  return reward;
}
