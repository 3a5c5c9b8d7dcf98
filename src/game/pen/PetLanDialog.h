#pragma once

#include <memory>
#include <vector>

#include "core/state/GamePetVo.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class ListView;

// The pet pen: twelve slots holding the pets that stand in no nest, the first four open and
// the other eight unlocked one by one for 50 diamonds or a rewarded video. A tap on a pet asks
// for its info (pen mode); a tap on a lock offers the unlock. The nest the pen was opened from
// (Chongwuwo::Input().penWoIndex) is forgotten when the pen closes.
class PetLanDialog : public BaseDialog {
 public:
  static constexpr int kSlots = 12;
  static constexpr int kUnlockPrice = 50;
  static constexpr const char* kChoicePath = "prefab/scene/game/dialog#ZuanGuangDialog";

  ListView* scrollView_cw = nullptr;
  Node* btn_back = nullptr;
  std::vector<std::shared_ptr<GamePetVo>> gamePetVoAry;

  void OnBack() { hide(); }
  // The pet shown in slot `index`: open slots take the pen pets in list order, locked slots
  // none, so unlocked slots need not be contiguous.
  std::shared_ptr<GamePetVo> PetForSlot(int slot) const;
  // Unlocks pen entry k for diamonds; false (with "钻石不足") when the player has too few.
  bool PayUnlock(int k);
  // Asks for a rewarded video whose reward unlocks exactly pen entry k.
  void VideoUnlock(int k);
  void refresh();

 protected:
  void Awake() override;
  void Start() override;
  void initParam() override;
  void disableParam() override;

 private:
  void FillCell(Node* cell, int i);
  void OfferUnlock(int k);
  static void Unlock(int k);

  RewardedVideoRequest unlockRequest_;
};
