#pragma once

#include <functional>

#include "ui/frame/BaseDialog.h"

class Text;
class Button;

// The alert box: a message with an OK button (and a cancel button when asked for two), or a
// single button with a custom caption. A tap outside closes it without any action.
class AlertDialog : public BaseDialog {
 public:
  static constexpr const char* kOkCaption = "确定";
  static constexpr float kButtonGap = 125;

  Text* txt_info = nullptr;
  Text* txt_title = nullptr;
  Button* btn_ok = nullptr;
  Button* btn_cancel = nullptr;
  Button* btn_gk = nullptr;
  Node* ctn = nullptr;
  Text* txt_gk = nullptr;
  std::function<void()> action1;
  std::function<void()> action2;

  void onOk();
  void onCancel();
  void onGk();

  // The caption text of a button (its child text).
  static Text* Caption(Button* button);

 protected:
  void Start() override;
  void initParam() override;
};
