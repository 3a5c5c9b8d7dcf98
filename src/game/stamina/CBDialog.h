#pragma once

#include "ui/frame/BaseDialog.h"

class Node;
class Text;

// The side-bar reward of the "Douyin" host: a run launched from the host's side-bar card pays
// 5 travel tickets once per local day; otherwise the button sends the player to the side bar.
// A stamp of today or later (a clock moved back) refuses the reward.
class CBDialog : public BaseDialog {
 public:
  static constexpr int kTickets = 5;

  Node* btn_cb = nullptr;
  Text* txt_cb = nullptr;  // the button's caption

  // Today's reward has been taken (or the stamp lies in the future).
  static bool TakenToday();
  void onClickCB();

  // Only on "Douyin", whose side bar it is about.
  bool mayOpen() override;

 protected:
  void initParam() override;
};
