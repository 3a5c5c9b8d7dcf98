/*
 * Moves a screen out of sight and back without deactivating it: hide parks the panel and root,
 * show restores the spots Awake recorded, so Awake must run first.
 */
#include "ui/frame/BaseScene.h"

#include "core/state/GameManager.h"

void BaseScene::Awake() {
  originalPos = panel->AnchoredPosition();
  originalPos3 = GetNode()->WorldPosition();
  GameManager& gm = GameManager::Instance();
  gameManager = &gm;
  localManager = gm.localManager.get();
  configManager = gm.configManager.get();
  isAwake = true;
}

void BaseScene::show() {
  shown_ = true;
  if (!GetNode()->ActiveSelf()) GetNode()->SetActive(true);
  initParam();
  panel->SetAnchoredPosition(originalPos);
  GetNode()->SetWorldPosition(originalPos3);
}

void BaseScene::hide(bool isDestroy) {
  shown_ = false;
  panel->SetAnchoredPosition({kParkedPos, kParkedPos});
  GetNode()->SetWorldPosition({kParkedPos, kParkedPos, 0});
  // Runs before Destroy, while the node still exists.
  disableParam();
  if (isDestroy) GetNode()->Destroy();
}
