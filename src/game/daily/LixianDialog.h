#pragma once

#include <cstdint>
#include <functional>

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Text;

// Offline earnings: the gold, diamonds and travel tickets the nests earned while the game was
// closed (capped at 8 hours), claimed plainly or doubled by a rewarded video ("lixian"). The
// doubled claim pays twice what is waiting when the video's reward arrives, and only once.
class LixianDialog : public BaseDialog {
 public:
  Text* txt_info = nullptr;
  int64_t totalGold = 0;
  int64_t totalZuan = 0;
  int64_t totalQuan = 0;
  std::function<void()> lingquAction;

  LixianDialog* OnLingqu(std::function<void()> action);
  void onClickLinqu();
  void onClickDouble();

 protected:
  void initParam() override;
  void disableParam() override;

 private:
  void Pay(int multiplier);

  RewardedVideoRequest doubleRequest_;
};
