#pragma once

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

// Auto-collect: a rewarded video starts three minutes in which the main view collects every
// nest by itself every two seconds.
class ZidongDialog : public BaseDialog {
 public:
  static constexpr int kSeconds = 180;

  Node* btn_gk = nullptr;

  void OnVideo();

  // Refused with "正在执行中" while an auto-collect runs; puts the guide hand away.
  bool mayOpen() override;

 protected:
  void disableParam() override;

 private:
  void Granted();

  RewardedVideoRequest request_;
};
