#pragma once

// The main view with the dressing-up and shop dialogs opened through its buttons, and the
// parts of those dialogs a test reads and presses.

#include <string>

#include "GameScene.h"
#include "engine/ui/ListView.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace game_test {

// The cached dialog of the normal layer called `name`, as the main view opened it.
template <class D>
D* OpenedDialog(const std::string& name) {
  auto found = SceneTool::Get().dialogMap.find(std::string(SceneTool::kDialogFolder) + "#" + name);
  if (found == SceneTool::Get().dialogMap.end()) return nullptr;
  return dynamic_cast<D*>(found->second.Get());
}

// The component of type C on the cell showing `index` of `list`, or null when not in view.
template <class C>
C* CellOf(ListView* list, int index) {
  Node* cell = list ? list->CellFor(index) : nullptr;
  return cell ? cell->GetComponent<C>() : nullptr;
}

inline void TapNode(GameScene& scene, Node* node) {
  ASSERT_NE(node, nullptr);
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(node));
  scene.Frames(2);
}

// Confirms the alert box on screen with its OK button (captioned for the question asked).
inline void ConfirmAlert(GameScene& scene) {
  scene.Tap("AlertDialog/Panel/box/ctn/btn_ok");
  scene.Seconds(0.3);
}

}  // namespace game_test
