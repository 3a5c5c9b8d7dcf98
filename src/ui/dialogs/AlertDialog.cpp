#include "ui/dialogs/AlertDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/frame/ViewParts.h"

void AlertDialog::Awake() {
  BaseDialog::Awake();
  txt_info = ViewPart<Text>(*this, "txt_info");
  txt_title = ViewPart<Text>(*this, "txt_title");
  btn_ok = ViewPart<Button>(*this, "btn_ok");
  btn_cancel = ViewPart<Button>(*this, "btn_cancel");
  btn_gk = ViewPart<Button>(*this, "btn_gk");
  ctn = ViewPart<Node>(*this, "ctn");
  txt_gk = ViewPart<Text>(*this, "txt_gk");
}

void AlertDialog::Start() {
  if (btn_ok) btn_ok->onClick.AddListener(this, [this] { onOk(); });
  if (btn_cancel) btn_cancel->onClick.AddListener(this, [this] { onCancel(); });
  if (btn_gk) btn_gk->onClick.AddListener(this, [this] { onGk(); });
}

Text* AlertDialog::Caption(Button* button) {
  return button ? button->GetNode()->GetComponentInChildren<Text>(true) : nullptr;
}

void AlertDialog::initParam() {
  if (!paramVo) return;
  action1 = paramVo->action1;
  action2 = paramVo->action2;
  if (paramVo->paramStr && txt_info) txt_info->SetText(*paramVo->paramStr);
  const std::string name = paramVo->name.value_or("");
  if (paramVo->type == "1") {
    if (btn_ok) btn_ok->GetNode()->SetActive(false);
    if (btn_cancel) btn_cancel->GetNode()->SetActive(false);
    if (btn_gk) {
      btn_gk->GetNode()->SetActive(true);
      if (Text* caption = Caption(btn_gk)) caption->SetText(name);
    }
  } else {
    if (btn_ok) {
      btn_ok->GetNode()->SetActive(true);
      if (Text* caption = Caption(btn_ok)) caption->SetText(name.empty() ? kOkCaption : name);
    }
    if (btn_gk) btn_gk->GetNode()->SetActive(false);
    const bool twoButtons = paramVo->paramInt != 1;
    if (btn_cancel) btn_cancel->GetNode()->SetActive(twoButtons);
    // With two buttons they stand side by side, cancel on the left.
    if (btn_ok) btn_ok->GetNode()->SetAnchoredPosition({twoButtons ? kButtonGap : 0.f, 0});
    if (btn_cancel) btn_cancel->GetNode()->SetAnchoredPosition({-kButtonGap, 0});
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
