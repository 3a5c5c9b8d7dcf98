#pragma once

#include <functional>

#include "ui/frame/BaseDialog.h"

class Node;

// The privacy consent dialog: agree (ParamVo::action1), disagree (action2) and the link to the
// privacy policy page. It closes only through its two buttons: a tap beside it does not count
// as an answer.
class YinSDialog : public BaseDialog {
 public:
  Node* btn_ok = nullptr;
  Node* btn_cancel = nullptr;
  Node* btn_ys = nullptr;
  std::function<void()> action1;
  std::function<void()> action2;

  void onOk();
  void onCancel();
  void onYs();

 protected:
  void Awake() override;
  void initParam() override;
};
