/*
 * Takes the text and the two callbacks from its parameter and runs the chosen callback after
 * closing.
 */
#include "game/pen/ZuanGuangDialog.h"

#include "engine/ui/Text.h"

void ZuanGuangDialog::initParam() {
  action1 = paramVo ? paramVo->action1 : nullptr;
  action2 = paramVo ? paramVo->action2 : nullptr;
  if (paramVo && paramVo->paramStr) txt_info->SetText(*paramVo->paramStr);
}

void ZuanGuangDialog::OnZuan() {
  if (!isShow()) return;
  // Moved to a local and both members cleared first, so a second press finds nothing to run.
  auto run = std::move(action1);
  action1 = nullptr;
  action2 = nullptr;
  hide();
  if (run) run();
}

void ZuanGuangDialog::OnGuang() {
  if (!isShow()) return;
  auto run = std::move(action2);
  action1 = nullptr;
  action2 = nullptr;
  hide();
  if (run) run();
}
