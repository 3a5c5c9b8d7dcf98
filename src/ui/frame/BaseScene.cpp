/*
 * Gives each screen a running index at Awake and tracks under it, in a static map, whether the
 * screen is shown. Awake has to run before show(), which restores the positions recorded there.
 */
#include "ui/frame/BaseScene.h"

#include "core/state/GameManager.h"

int BaseScene::sceneIndex = 0;
std::map<int, bool> BaseScene::sceneStateAry;

void BaseScene::Awake() {
  originalPos = panel->AnchoredPosition();
  originalPos3 = GetNode()->WorldPosition();
  GameManager& gm = GameManager::Instance();
  gameManager = &gm;
  localManager = gm.localManager.get();
  configManager = gm.configManager.get();
  index = ++sceneIndex;
  sceneStateAry[index] = false;
  isAwake = true;
}

void BaseScene::OnDestroy() { sceneStateAry.erase(index); }

void BaseScene::show() {
  isShow = true;
  if (!GetNode()->ActiveSelf()) GetNode()->SetActive(true);
  sceneStateAry[index] = true;
  initParam();
  panel->SetAnchoredPosition(originalPos);
  GetNode()->SetWorldPosition(originalPos3);
}

void BaseScene::hide(bool isDestroy) {
  isShow = false;
  // The node stays active while parked, so hiding alone does not deactivate it.
  panel->SetAnchoredPosition({kParkedPos, kParkedPos});
  GetNode()->SetWorldPosition({kParkedPos, kParkedPos, 0});
  sceneStateAry[index] = false;
  disableParam();
  if (isDestroy) GetNode()->Destroy();
}

// True as soon as one screen is shown, not only when all of them are.
bool BaseScene::isViewAllShow() {
  for (auto& [key, shown] : sceneStateAry)
    if (shown) return true;
  return false;
}

void BaseScene::ResetForTests() {
  sceneIndex = 0;
  sceneStateAry.clear();
}
