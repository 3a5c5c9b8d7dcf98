#pragma once

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Text;

// The flying gift: 150 diamonds for a rewarded video ("flylibao"), paid once per balloon even
// when a reward event comes late or twice. Closing without the video forfeits the gift.
class FlylibaoDialog : public BaseDialog {
 public:
  static constexpr int kDiamonds = 150;

  Text* txt_info = nullptr;
  int totalZuan = 0;
  bool islingqu = false;

  void onClickDouble();

 protected:
  void initParam() override;
  void disableParam() override;

 private:
  void OnVideo();

  RewardedVideoRequest request_;
};
