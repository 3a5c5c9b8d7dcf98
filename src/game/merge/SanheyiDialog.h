#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/state/GamePetVo.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class ListView;
class LongTapButton;
class MaoRender;
class Text;
class UIEffect;

// Merging, three into one: three pen pets of one quality picked into the slots become one
// new pet of the first one's species with a random trait. The trait's value can then be
// rolled again within the range of its quality: once for free per merged pet, then for a
// rewarded video, each roll a proposal the comparison dialog keeps or discards.
class SanheyiDialog : public BaseDialog {
 public:
  static constexpr int kSlots = 3;
  static constexpr const char* kRefreshPath = "prefab/scene/game/dialog#SkillRefreshDialog";

  ListView* scrollView_cw = nullptr;
  std::vector<std::shared_ptr<GamePetVo>> gamePetVoAry;
  std::array<std::shared_ptr<GamePetVo>, kSlots> heAry;
  std::vector<UIEffect*> effect_ary;  // the three slots, set in the template
  LongTapButton* btn_1 = nullptr;
  LongTapButton* btn_2 = nullptr;
  LongTapButton* btn_3 = nullptr;
  LongTapButton* btn_4 = nullptr;
  UIEffect* effect_new = nullptr;
  std::shared_ptr<GamePetVo> newGamePetVo;
  Node* tran_skill = nullptr;
  Text* txt_te = nullptr;
  Text* txt_info = nullptr;
  Node* txt_temp = nullptr;
  Node* tran_wen = nullptr;
  UIEffect* effect_skill = nullptr;
  UIEffect* effect_upgrade = nullptr;

  // A tap on a list cell: into the first free slot, out of its slot when already in one.
  void Pick(const std::shared_ptr<GamePetVo>& pet);
  // Empties slot `i` (its cell unchecked).
  void ClearSlot(int i);
  void OnGaizao();
  void OnRefresh();

  // The trait range of `quality` as "lo-hi" (the quality-th pair of the trait row).
  static std::string RangeText(const SkillVo& skillVo, int quality);
  // Whether the merged pet's next roll is free.
  bool FreeRollLeft() const { return newGamePetVo && freeRollPet_ == newGamePetVo->id; }

  // Puts the guide hand away.
  bool mayOpen() override;

 protected:
  void Awake() override;
  void Start() override;
  void initParam() override;
  void disableParam() override;

 private:
  void FillCell(Node* cell, int i);
  void RefreshList();
  void SyncChecks();
  void EmptySlot(int i);
  void DropLeftPets();
  bool InSlot(const GamePetVo& pet) const;
  void ShowResultTrait(bool withRange);
  void Roll();
  void ShowPetInfo(const std::shared_ptr<GamePetVo>& pet) const;

  int freeRollPet_ = 0;
  RewardedVideoRequest rollRequest_;
};
