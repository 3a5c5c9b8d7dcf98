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

 protected:
  void disableParam() override;

 private:
  void Granted();

  RewardedVideoRequest request_;
};
