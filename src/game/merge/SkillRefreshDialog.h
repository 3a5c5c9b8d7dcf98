#pragma once

#include <memory>

#include "core/state/GameSkillVo.h"
#include "game/merge/SkillRefreshParamVo.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Text;
class UIEffect;

// The trait comparison: the old value against a proposed roll, in green when better and red
// when worse. Keeping writes the proposal into the trait; another roll costs a rewarded
// video; closing discards the proposal.
class SkillRefreshDialog : public BaseDialog {
 public:
  Text* txt_old = nullptr;
  Text* txt_new = nullptr;
  Node* img_green = nullptr;
  Node* img_red = nullptr;
  Text* txt_qu = nullptr;
  UIEffect* effect_te = nullptr;
  std::shared_ptr<GameSkillVo> gameSkillVo;
  std::shared_ptr<SkillRefreshParamVo> skillParamVo;

  void OnSave();
  void OnRefresh();
  // A video watched for a roll counts in gkNum, like every other, and is saved.
  static void CountVideo();

 protected:
  void initParam() override;
  void disableParam() override;

 private:
  void ShowProposal();
  void Rolled();

  RewardedVideoRequest request_;
};
