/*
 * Shows a pet's details and offers the actions that fit where it lives. A nest's pet can be
 * carried or sent to the pen; a pen pet can be released or sent to a nest. The dialog does not
 * move pets itself: it posts events, or calls letGoPet for a release, and then hides. Since the
 * pet can move while the dialog is open, the handlers look it up again through NestWo or PenPet
 * before acting.
 */
#include "game/pen/PetInfoDialog.h"

#include <string_view>

#include "core/config/ConfigManager.h"
#include "core/config/GiftVo.h"
#include "core/config/PetVo.h"
#include "core/config/SkillVo.h"
#include "core/config/WoVo.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameTool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Wo.h"
#include "game/events/ShowInfoParamVo.h"
#include "game/events/ShowMoveEventVo.h"
#include "ui/frame/SceneTool.h"

namespace {
void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
void SetText(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

// Gives the nest only while it still holds a pet, so callers may read its pet without a further
// test.
Wo* PetInfoDialog::NestWo() const {
  if (!infoVo || !infoVo->wo) return nullptr;
  Wo* wo = infoVo->wo;
  return wo->HasPet() ? wo : nullptr;
}

// Looks the pet up by id and returns it only if it is still in the pen; the pointer from the
// opening parameter may be out of date.
std::shared_ptr<GamePetVo> PetInfoDialog::PenPet() const {
  if (!infoVo || !infoVo->gamePetVo) return nullptr;
  auto pet = GameManager::Instance().GetGamePetVoBy(infoVo->gamePetVo->id);
  return pet && pet->pos == GamePetVo::kPen ? pet : nullptr;
}

// Fills the optional hourly line and makes it visible. Its icon and text are found by child name,
// and a missing child is skipped.
void PetInfoDialog::ShowExtraLine(const std::string& icon, int perHour) {
  tran_zuan->SetActive(true);
  if (Node* n = tran_zuan->Find("icon"))
    if (auto* image = n->GetComponent<Image>()) image->SetSprite("ui", icon);
  if (Node* n = tran_zuan->Find("txt"))
    if (auto* text = n->GetComponent<Text>())
      text->SetText("+" + std::to_string(perHour) + "/小时");
}

// The nest decides the mode: with one, the income includes its bonus, without one the plain income
// is shown.
void PetInfoDialog::initParam() {
  infoVo = std::dynamic_pointer_cast<ShowInfoParamVo>(paramVo);
  std::shared_ptr<GamePetVo> pet;
  Wo* wo = NestWo();
  const bool nestMode = wo != nullptr;
  if (nestMode)
    pet = wo->gameWoVo->gamePetVo;
  else if (infoVo)
    pet = infoVo->gamePetVo;
  SetShown(btn_move, nestMode);
  SetShown(btn_save, nestMode);
  SetShown(btn_fs, !nestMode);
  SetShown(btn_show, !nestMode);
  // Hidden first on every opening, so a line from the previous pet does not remain; ShowExtraLine
  // brings it back when needed.
  SetShown(tran_zuan, false);
  if (!pet || !pet->petVo) {
    // Nothing to show (the nest was emptied meanwhile): no action is offered.
    for (Node* button : {btn_move, btn_save, btn_fs, btn_show}) SetShown(button, false);
    return;
  }
  const PetVo& v = *pet->petVo;
  if (nestMode) {
    // A nest without a config entry counts with a rate of 1, which leaves the income unscaled.
    const int rate = wo->gameWoVo->woVo ? wo->gameWoVo->woVo->rate : 1;
    const int m = pet->GetGoldMinutes(true, rate);
    // The bracket holds only the gain over the base: a produce of 10 and an m of 13 read
    // "+10(+3)/分".
    SetText(txt_gold, "+" + std::to_string(v.produce) + "<color=#9ae292>(+" +
                          std::to_string(m - v.produce) + ")</color>/分");
    // There is room for one extra line, so quan comes before zuan. The test uses a rate of 1, the
    // shown number the nest's own rate.
    if (pet->GetQuanHours(true, 1) > 0)
      ShowExtraLine("quan", pet->GetQuanHours(true, rate));
    else if (pet->GetZuanHours(true, 1) > 0)
      ShowExtraLine("zuan", pet->GetZuanHours(true, rate));
  } else {
    SetText(txt_gold, "+" + std::to_string(v.produce) + "/分");
    // A kind already nested is not invited into a nest: the button is grey (pressed, it says
    // why).
    if (auto* look = btn_show ? btn_show->GetComponent<Image>() : nullptr)
      look->SetSprite(
          "ui", GameManager::Instance().hasWoSamePet(v.id) ? "dlg_btn_gray" : "dlg_btn_green");
  }
  img_head->SetSprite("pet", v.img + "_1");
  img_head->SetNativeSize();
  SetText(txt_name, "<color=" + GameTool::GetQuColor(v.type) + ">" + v.sname + "</color>");
  // race counts from 1 and the array from 0, so race 1 reads entry 0; a value outside the array
  // leaves the kind blank.
  const bool known = v.race >= 1 && v.race <= static_cast<int>(keAry.size());
  SetText(txt_type, std::string("科类：") + (known ? keAry[v.race - 1] : ""));
  const std::string quality = QualityName(v.type);
  SetText(txt_quality, quality.empty() ? "" : "品质：" + quality);
  SetText(txt_weight, "体重：" + v.weight);
  SetText(txt_like, "喜好：" + v.like);
  auto skill = pet->GetSkill();
  if (skill && skill->skillVo) {
    SetText(txt_te, "特点：" + skill->skillVo->sname);
    SetText(txt_info, DataTool::ShowSkillStr(skill->skillVo->type, skill->skillval));
  } else {
    SetText(txt_te, "");
    SetText(txt_info, "");
  }
}

void PetInfoDialog::OnChangePet() {
  Wo* wo = NestWo();
  if (!isShow() || !wo) return;
  // Posted while the nest still holds its pet, and before hide, so the carrying has begun when the
  // dialog closes.
  EventBus::Instance().post(GameEvent::show_move, std::make_shared<ShowMoveEventVo>(wo));
  isCallClose = false;  // the board keeps the nest selected while the pet is carried
  hide();
  // Restored at once, so that later closings run their usual callback.
  isCallClose = true;
}

void PetInfoDialog::OnMoveToHome() {
  if (!isShow()) return;
  auto pet = PenPet();
  if (!pet) {
    hide();  // the pet left the pen meanwhile
    return;
  }
  GameManager& gm = GameManager::Instance();
  auto nest = gm.HasWoSpace();
  if (!nest || !nest->woVo) {
    SceneTool::prompt("没有空的窝");
    return;
  }
  // The two ids travel in one string, pet first: pet 12 for nest 3 is sent as "12#3".
  auto vo =
      std::make_shared<BaseEventVo>(std::to_string(pet->id) + "#" + std::to_string(nest->woVo->id));
  EventBus::Instance().post(GameEvent::movepet_wo, vo);
  hide();
}

void PetInfoDialog::OnMoveToLan() {
  Wo* wo = NestWo();
  if (!isShow() || !wo) return;
  GameManager& gm = GameManager::Instance();
  // Checked before the event, so a full pen leaves the pet in its nest and the dialog open.
  if (!gm.HasLanSpace()) {
    SceneTool::prompt(GameManager::kPenFull);
    return;
  }
  EventBus::Instance().post(GameEvent::removepet_wo, std::make_shared<BaseEventVo>(wo->id));
  hide();
}

void PetInfoDialog::OnDel() {
  if (!isShow() || !PenPet()) return;
  // The id is copied because the answer may come when infoVo holds another pet or the dialog is
  // gone.
  const int petId = infoVo->gamePetVo->id;
  ComponentRef self = Ref();
  SceneTool::alert(
      "放生该宠物,可以获得少量钻石", "",
      [self, petId] {
        // Nothing when the pet left the pen meanwhile.
        if (GameManager::Instance().letGoPet(petId) == 0) return;
        // The release itself does not depend on the dialog; it is hidden only if it still exists.
        if (auto* dialog = static_cast<PetInfoDialog*>(self.Get())) dialog->hide();
      },
      2);
}

// Derives the quality's name from the gift with the same number by cutting the box suffix: "X宠物盒"
// becomes "X". A name without the suffix is kept whole, and an unknown type gives an empty string,
// for which initParam clears the line.
std::string PetInfoDialog::QualityName(int type) {
  const GameManager& gm = GameManager::Instance();
  auto gift = gm.configManager ? gm.configManager->GetGiftVoBy(type) : nullptr;
  if (!gift) return "";
  constexpr std::string_view kBox = "宠物盒";
  std::string name = gift->sname;
  if (name.ends_with(kBox)) name.resize(name.size() - kBox.size());
  return name;
}
