#pragma once

#include <array>

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class EverydayItem;
class Node;

// The seven-day sign-in: one reward per local calendar day, seven in a player's life, claimed
// plainly or doubled by a rewarded video ("everyday"). A saved day count above 6 shows every
// day as claimed and no buttons.
class EverydayDialog : public BaseDialog {
 public:
  static constexpr int kDays = 7;

  std::array<EverydayItem*, 6> itemAry{};  // days 1-6 ("Panel/box/item_1" ...)
  EverydayItem* day7Item = nullptr;
  Node* btn_qiandao = nullptr;
  Node* btn_double = nullptr;

  // Today's reward is still to be claimed.
  static bool CanClaimToday();

  void onQiandao();
  void onClickDouble();

 protected:
  void Awake() override;
  void initParam() override;
  void disableParam() override;

 private:
  void Claim(int multiplier);

  RewardedVideoRequest doubleRequest_;
};
