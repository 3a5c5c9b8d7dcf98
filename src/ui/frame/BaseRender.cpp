/*
 * Caches the shared managers from the GameManager singleton as non-owning raw pointers on waking.
 */
#include "ui/frame/BaseRender.h"

#include "core/state/GameManager.h"

void BaseRender::Awake() {
  GameManager& gm = GameManager::Instance();
  gameManager = &gm;
  localManager = gm.localManager.get();
  configManager = gm.configManager.get();
}
