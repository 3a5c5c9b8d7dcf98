#pragma once

#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Text;

// Stamina for videos: each rewarded video ("tili") adds 8 stamina, three times per local day,
// above the regeneration maximum too. The dialog stays open between videos and shows the
// stamina the player has (nothing else on screen does).
class TiliDialog : public BaseDialog {
 public:
  static constexpr int kVideosPerDay = 3;
  static constexpr int kPerVideo = 8;

  Text* txt_num = nullptr;    // "(left/3)"
  Text* txt_tlnum = nullptr;  // "x8"
  Text* txt_have = nullptr;   // the stamina the player has now, "当前体力：24"
  int tlNum = kPerVideo;

  void OnGkGetTili();

 protected:
  void initParam() override;
  void disableParam() override;

 private:
  void StartDayIfNew();
  void ShowCount();
  void ShowStamina();
  void OnVideo();

  RewardedVideoRequest request_;
};
