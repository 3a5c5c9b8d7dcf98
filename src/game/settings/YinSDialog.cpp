/*
 * Asks for privacy consent and passes the answer to the callbacks taken from paramVo on opening.
 */
#include "game/settings/YinSDialog.h"

#include "game/settings/PrivacyPage.h"

void YinSDialog::Awake() {
  BaseDialog::Awake();
  isHitHide = false;
}

void YinSDialog::initParam() {
  action1 = paramVo ? paramVo->action1 : nullptr;
  action2 = paramVo ? paramVo->action2 : nullptr;
}

// The callback is copied before hide(), so the call does not depend on the dialog's state
// afterwards.
void YinSDialog::onOk() {
  auto action = action1;
  hide();
  if (action) action();
}

void YinSDialog::onCancel() {
  auto action = action2;
  hide();
  if (action) action();
}

void YinSDialog::onYs() { PrivacyPage::Open(); }
