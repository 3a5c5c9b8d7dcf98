#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/state/GamePetVo.h"
#include "ui/frame/BaseDialog.h"

class Image;
class Text;
class Wo;
struct ShowInfoParamVo;

// One pet's details and what can be done with it. Nest mode (a pet standing in a nest): carry
// it over the board or take it back to the pen. Pen mode (a pet of the pen): put it into a
// free nest or let it go for a few diamonds (GameManager::letGoPet).
class PetInfoDialog : public BaseDialog {
 public:
  static constexpr std::array<const char*, 7> keAry = {"猫科",   "犬科",   "鼠科", "兔科",
                                                       "树袋熊", "骆驼科", "熊科"};

  Image* img_head = nullptr;
  Text* txt_name = nullptr;
  Text* txt_type = nullptr;
  Text* txt_quality = nullptr;  // the quality in words, beside the name's colour
  Text* txt_weight = nullptr;
  Text* txt_like = nullptr;
  Text* txt_gold = nullptr;
  Text* txt_te = nullptr;
  Text* txt_info = nullptr;
  Node* tran_zuan = nullptr;
  Node* btn_fs = nullptr;
  Node* btn_show = nullptr;
  Node* btn_move = nullptr;
  Node* btn_save = nullptr;
  std::shared_ptr<ShowInfoParamVo> infoVo;

  // The quality's name as the pet boxes call it ("稀有" for the "稀有宠物盒"); empty when no
  // box has that quality.
  static std::string QualityName(int type);

  void OnDel();
  void OnMoveToHome();
  void OnChangePet();
  void OnMoveToLan();

 protected:
  void initParam() override;

 private:
  // The pen-mode pet, when it is still in the player's pen (the pen can change while this
  // dialog is open: a merge, a release from another view).
  std::shared_ptr<GamePetVo> PenPet() const;
  Wo* NestWo() const;
  void ShowExtraLine(const std::string& icon, int perHour);
};
