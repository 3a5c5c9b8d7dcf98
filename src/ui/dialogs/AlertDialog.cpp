/*
 * Fills a message box from paramVo and answers a press with one of two callbacks. Type "1" leaves
 * a single button with a custom caption; other types use OK with an optional cancel. The callbacks
 * are copied while the box is being filled, and each press handler runs its callback before hiding
 * the box.
 */
#include "ui/dialogs/AlertDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void AlertDialog::Start() {
  btn_ok->onClick.AddListener(this, [this] { onOk(); });
  btn_cancel->onClick.AddListener(this, [this] { onCancel(); });
  btn_gk->onClick.AddListener(this, [this] { onGk(); });
}

Text* AlertDialog::Caption(Button* button) {
  return button ? button->GetNode()->GetComponentInChildren<Text>(true) : nullptr;
}

void AlertDialog::initParam() {
  if (!paramVo) return;
  // Both are overwritten even when empty, so a callback from an earlier list of parameters cannot
  // answer this message.
  action1 = paramVo->action1;
  action2 = paramVo->action2;
  if (paramVo->paramStr) txt_info->SetText(*paramVo->paramStr);
  const std::string name = paramVo->name.value_or("");
  if (paramVo->type == "1") {
    btn_ok->GetNode()->SetActive(false);
    btn_cancel->GetNode()->SetActive(false);
    btn_gk->GetNode()->SetActive(true);
    if (Text* caption = Caption(btn_gk)) caption->SetText(name);
  } else {
    btn_ok->GetNode()->SetActive(true);
    if (Text* caption = Caption(btn_ok)) caption->SetText(name.empty() ? kOkCaption : name);
    btn_gk->GetNode()->SetActive(false);
    // Only paramInt 1 drops cancel: OK then stands at x 0, otherwise the pair stands at 125 and
    // -125.
    const bool twoButtons = paramVo->paramInt != 1;
    btn_cancel->GetNode()->SetActive(twoButtons);
    // With two buttons they stand side by side, cancel on the left.
    btn_ok->GetNode()->SetAnchoredPosition({twoButtons ? kButtonGap : 0.f, 0});
    btn_cancel->GetNode()->SetAnchoredPosition({-kButtonGap, 0});
  }
}

void AlertDialog::onOk() {
  if (action1) action1();
  hide(false);
}

void AlertDialog::onCancel() {
  if (action2) action2();
  hide(false);
}

void AlertDialog::onGk() {
  if (action1) action1();
  hide(false);
}
