#pragma once

#include <functional>

#include "ui/frame/BaseDialog.h"

class Text;

// The two-way choice for a paid unlock: pay diamonds (action1) or watch a video (action2).
// Either button runs its callback once and closes; closing otherwise (its ✕, a tap outside,
// Escape) runs neither.
class ZuanGuangDialog : public BaseDialog {
 public:
  Text* txt_info = nullptr;
  std::function<void()> action1;
  std::function<void()> action2;

  void OnZuan();
  void OnGuang();

 protected:
  void initParam() override;
};
