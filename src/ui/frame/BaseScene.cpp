#include "ui/frame/BaseScene.h"

#include "core/state/GameManager.h"
#include "ui/frame/WindowRegistry.h"

void BaseScene::Awake() {
  originalPos = panel->AnchoredPosition();
  originalPos3 = GetNode()->WorldPosition();
  GameManager& gm = GameManager::Instance();
  gameManager = &gm;
  localManager = gm.localManager.get();
  configManager = gm.configManager.get();
  WindowRegistry& windows = WindowRegistry::Get();
  index = ++windows.sceneIndex;
  windows.sceneStateAry[index] = false;
  isAwake = true;
}

void BaseScene::OnDestroy() {
  if (WindowRegistry* windows = WindowRegistry::Find()) windows->sceneStateAry.erase(index);
}

void BaseScene::show() {
  isShow = true;
  if (!GetNode()->ActiveSelf()) GetNode()->SetActive(true);
  WindowRegistry::Get().sceneStateAry[index] = true;
  initParam();
  panel->SetAnchoredPosition(originalPos);
  GetNode()->SetWorldPosition(originalPos3);
}

void BaseScene::hide(bool isDestroy) {
  isShow = false;
  panel->SetAnchoredPosition({kParkedPos, kParkedPos});
  GetNode()->SetWorldPosition({kParkedPos, kParkedPos, 0});
  WindowRegistry::Get().sceneStateAry[index] = false;
  disableParam();
  if (isDestroy) GetNode()->Destroy();
}

bool BaseScene::isViewAllShow() {
  for (auto& [key, shown] : WindowRegistry::Get().sceneStateAry)
    if (shown) return true;
  return false;
}
