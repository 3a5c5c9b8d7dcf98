/*
 * Runs the merge of three pen pets and the later rolls of the new pet's trait. Pick fills heAry
 * from the list, OnGaizao checks the slots again and hands the ids to GameManager, and the result
 * stays in newGamePetVo for OnRefresh and Roll. A roll only builds a proposal for the comparison
 * dialog, whose skill_save event brings the saved value back here. The check marks in the list are
 * derived from heAry, so each change of a slot is followed by SyncChecks or a list refresh.
 */
#include "game/merge/SanheyiDialog.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/PetVo.h"
#include "core/config/SkillVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "game/merge/SkillRefreshDialog.h"
#include "game/merge/SkillRefreshParamVo.h"
#include "game/pets/MaoRender.h"
#include "game/pets/PetFrames.h"
#include "ui/frame/BusListen.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"

namespace {
GameManager& Gm() { return GameManager::Instance(); }

// Stays silent when there is no running app or audio backend, or when the yinxiao setting is 0.
void PlaySoundEffect(const std::string& key) {
  App* app = App::Current();
  AudioBackend* audio = app ? app->Audio() : nullptr;
  if (audio && Gm().yinxiao != 0) audio->PlaySound(key);
}

std::string RangeSuffix(const std::string& range) {
  return "<color=#92bde2>(" + range + ")</color>";
}
}  // namespace

// Pairs are separated by '#' and counted from 1. For a buff of "1_3#4_6#7_9" and quality 2, the
// loop skips one pair, start becomes 4, and "4_6" is returned as "4-6". Too few pairs give an
// empty string.
std::string SanheyiDialog::RangeText(const SkillVo& skillVo, int quality) {
  size_t start = 0;
  for (int position = 1; position < quality; ++position) {
    const size_t end = skillVo.buff.find('#', start);
    if (end == std::string::npos) return "";
    start = end + 1;
  }
  // For the last pair find returns npos; the count is then larger than the rest of the string, and
  // substr stops at its end.
  std::string pair = skillVo.buff.substr(start, skillVo.buff.find('#', start) - start);
  std::replace(pair.begin(), pair.end(), '_', '-');
  return pair;
}

void SanheyiDialog::Awake() {
  BaseDialog::Awake();
  LongTapButton* slots[kSlots] = {btn_1, btn_2, btn_3};
  // Each handler captures its own copy of i, so it keeps pointing at its slot after the loop. A
  // tap empties the slot, a long tap shows the pet in it.
  for (int i = 0; i < kSlots; ++i) {
    slots[i]->setOnTap([this, i] { ClearSlot(i); });
    slots[i]->setOnLongTap([this, i] {
      if (heAry[i]) ShowPetInfo(heAry[i]);
    });
  }
  btn_4->setOnTap([] {});
  btn_4->setOnLongTap([this] {
    if (newGamePetVo) ShowPetInfo(newGamePetVo);
  });
}

void SanheyiDialog::Start() {
  scrollView_cw->SetItemCountFunc([this] { return static_cast<int>(gamePetVoAry.size()); });
  scrollView_cw->SetUpdateFunc([this](Node* cell, int i) { FillCell(cell, i); });
  // A recycled cell is shut down through its render, so that it does not stay active for a pet it
  // no longer shows.
  scrollView_cw->SetRecycleFunc([](Node* cell, int) {
    if (auto* render = cell->GetComponent<MaoRender>()) render->disableParam();
  });
  // A pet sent to a nest or released (through its info) leaves the pen: out of the list and
  // out of its slot, so that a merge never takes a pet that is no longer in the pen.
  BusListen(this, GameEvent::update_petlan, [this](const BaseEventVo*) {
    DropLeftPets();
    RefreshList();
  });
  // Keeping a proposal changes the trait's value, so the text is rebuilt from the trait, this time
  // with its range.
  BusListen(this, GameEvent::skill_save, [this](const BaseEventVo*) { ShowResultTrait(true); });
}

// Every opening starts with empty slots and the result area hidden. The list refresh runs a tenth
// of a second later, when the slots are already empty, so its cells come up unchecked.
void SanheyiDialog::initParam() {
  gamePetVoAry = Gm().GetGamePetVoAry();
  StartCoroutine(TimerDelay::DelayToInvoke([this] { RefreshList(); }, 0.1f));
  tran_skill->SetActive(false);
  txt_temp->SetActive(true);
  tran_wen->SetActive(true);
  effect_new->stop();
  for (int i = 0; i < kSlots; ++i) EmptySlot(i);
}

void SanheyiDialog::disableParam() {
  // A video still pending must not open the comparison after this dialog has closed.
  rollRequest_.Cancel();
  BaseDialog::disableParam();
}

void SanheyiDialog::RefreshList() {
  // The list callbacks index this copy, so it is read anew before the view asks for its count and
  // cells.
  gamePetVoAry = Gm().GetGamePetVoAry();
  scrollView_cw->Refresh();
  SyncChecks();
  // Cells made by this refresh start on the next frame and clear their mark when they do.
  StartCoroutine(TimerDelay::DelayToInvoke([this] { SyncChecks(); }, 0));
}

void SanheyiDialog::FillCell(Node* cell, int i) {
  auto* render = cell ? cell->GetComponent<MaoRender>() : nullptr;
  // The view may hold an index from before the list shrank; such a cell is left as it is.
  if (!render || i < 0 || i >= static_cast<int>(gamePetVoAry.size())) return;
  render->setOnHechengFunc(
      [this](const std::shared_ptr<GamePetVo>& pet, MaoRender*) { Pick(pet); });
  render->setOnInfoFunc([this](const std::shared_ptr<GamePetVo>& pet) { ShowPetInfo(pet); });
  render->setData(gamePetVoAry[i], 2);
  // Set after setData, so the mark belongs to the pet the cell shows now, not to its previous one.
  render->SetGou(InSlot(*gamePetVoAry[i]));
}

void SanheyiDialog::SyncChecks() {
  for (int i = 0; i < scrollView_cw->ItemCount(); ++i) {
    // An item may have no cell at the moment; FillCell sets its mark when it gets one.
    Node* cell = scrollView_cw->CellFor(i);
    auto* render = cell ? cell->GetComponent<MaoRender>() : nullptr;
    if (render && render->gamePetVo) render->SetGou(InSlot(*render->gamePetVo));
  }
}

// Compares addresses rather than ids: the slots and the list share the same pet objects.
bool SanheyiDialog::InSlot(const GamePetVo& pet) const {
  return std::any_of(heAry.begin(), heAry.end(), [&](const auto& p) { return p.get() == &pet; });
}

void SanheyiDialog::ShowPetInfo(const std::shared_ptr<GamePetVo>& pet) const {
  EventBus::Instance().post(GameEvent::show_petinfo, std::make_shared<ShowPetInfoEventVo>(pet));
}

// Empties the slot and its picture but leaves the check marks alone; the caller updates those.
void SanheyiDialog::EmptySlot(int i) {
  heAry[i].reset();
  UIEffect* effect = effect_ary[i];
  effect->stop();
  if (auto* frame = effect->GetComponent<Image>()) frame->SetSprite(PetFrames::QualityFrame(0));
}

void SanheyiDialog::ClearSlot(int i) {
  if (i < 0 || i >= kSlots || !heAry[i]) return;
  auto vo = std::make_shared<BaseEventVo>();
  // The id is read before EmptySlot resets the pointer.
  vo->valint = heAry[i]->id;
  EventBus::Instance().post(GameEvent::show_gou, vo);
  EmptySlot(i);
  SyncChecks();
}

// Toggles a pet in the slots. All held pets share one quality, so the quality test never blocks
// taking a held pet out again. With all three slots full, a further pet of that quality changes
// nothing.
void SanheyiDialog::Pick(const std::shared_ptr<GamePetVo>& pet) {
  if (!pet || !pet->petVo) return;
  const int quality = pet->petVo->type;
  for (const auto& held : heAry) {
    if (held && held->petVo->type != quality) {
      SceneTool::prompt("请选择相同品质宠物");
      return;
    }
  }
  // Looking for the pet in every slot comes before filling a free one; otherwise one pet could
  // take two slots of the same merge.
  for (int i = 0; i < kSlots; ++i) {
    if (heAry[i] == pet) {
      EmptySlot(i);
      SyncChecks();
      return;
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    if (heAry[i]) continue;
    heAry[i] = pet;
    UIEffect* effect = effect_ary[i];
    effect->setSprites(PetFrames::Of(*pet->petVo));
    effect->play(true, false);
    effect->setNativeSize();
    if (auto* frame = effect->GetComponent<Image>())
      frame->SetSprite(PetFrames::QualityFrame(quality));
    SyncChecks();
    return;
  }
}

void SanheyiDialog::DropLeftPets() {
  const GameManager& gm = Gm();
  for (int i = 0; i < kSlots; ++i) {
    if (!heAry[i]) continue;
    auto held = gm.GetGamePetVoBy(heAry[i]->id);
    // A pet that no longer exists gives null, which differs from the slot's pointer, so pos is
    // read only on a live pet. The slot is also emptied when the id now belongs to another object
    // or the pet has left the pen.
    if (held != heAry[i] || held->pos != GamePetVo::kPen) EmptySlot(i);
  }
}

void SanheyiDialog::OnGaizao() {
  // Slots are checked against the current state right before the merge, and a slot emptied here
  // then counts as unfilled below.
  DropLeftPets();
  SyncChecks();
  if (std::any_of(heAry.begin(), heAry.end(), [](const auto& p) { return !p; })) {
    SceneTool::prompt("请选择宠物");
    return;
  }
  // The ids go in slot order, the first slot leading. When no pet comes back, the slots stay
  // filled.
  newGamePetVo = Gm().mergePets({heAry[0]->id, heAry[1]->id, heAry[2]->id});
  if (!newGamePetVo) return;
  for (int i = 0; i < kSlots; ++i) EmptySlot(i);
  // Remembering the new pet's id is what grants its free roll; the next merge overwrites it.
  freeRollPet_ = newGamePetVo->id;

  effect_new->setSprites(PetFrames::Of(*newGamePetVo->petVo));
  effect_new->play(true, false);
  effect_new->setNativeSize();
  tran_skill->SetActive(true);
  tran_wen->SetActive(false);
  txt_temp->SetActive(false);
  ShowResultTrait(true);

  RefreshList();
  if (effect_skill) effect_skill->play(false, true);
  if (effect_upgrade) effect_upgrade->play(false, true);
  PlaySoundEffect("audio/upgrade");
}

// Writes the trait's name and current value, or clears both texts when there is no merged pet or
// it has no trait.
void SanheyiDialog::ShowResultTrait(bool withRange) {
  auto trait = newGamePetVo ? newGamePetVo->GetSkill() : nullptr;
  if (!trait) {
    txt_te->SetText("");
    txt_info->SetText("");
    return;
  }
  txt_te->SetText("特点：" + trait->skillVo->sname);
  std::string text = DataTool::ShowSkillStr(trait->skillVo->type, trait->skillval);
  if (withRange) text += RangeSuffix(RangeText(*trait->skillVo, newGamePetVo->petVo->type));
  txt_info->SetText(text);
}

void SanheyiDialog::OnRefresh() {
  auto trait = newGamePetVo ? newGamePetVo->GetSkill() : nullptr;
  if (!trait) return;
  const std::string range = RangeSuffix(RangeText(*trait->skillVo, newGamePetVo->petVo->type));
  // The question may be answered after the dialog is gone, so the callbacks hold a reference that
  // is looked up again instead of this.
  ComponentRef self = Ref();
  auto roll = [self] {
    if (auto* dialog = static_cast<SanheyiDialog*>(self.Get())) dialog->Roll();
  };
  if (FreeRollLeft()) {
    SceneTool::alert("是否在属性" + range + "之间刷新？", "", roll, 2, "刷新");
    return;
  }
  // The free roll is spent: the next one is paid with a rewarded video.
  SceneTool::alert(
      "是否观看视频在属性" + range + "之间刷新？", "",
      [self, roll] {
        auto* dialog = static_cast<SanheyiDialog*>(self.Get());
        if (!dialog) return;
        // The roll is passed on as the reward callback, so it runs, and the video is counted, only
        // when the request grants it.
        dialog->rollRequest_.Ask(ADType::refreshskill, 0, [roll] {
          SkillRefreshDialog::CountVideo();
          roll();
        });
      },
      2, "刷新");
}

// Draws a new value and opens the comparison without touching the trait, so closing that dialog
// leaves the old value in force.
void SanheyiDialog::Roll() {
  auto trait = newGamePetVo ? newGamePetVo->GetSkill() : nullptr;
  if (!trait) return;
  // Spent here and not when the question is asked, so declining it keeps the free roll.
  freeRollPet_ = 0;
  const int quality = newGamePetVo->petVo->type;
  const int fresh = DataTool::GetRandBuff(quality, trait->skillVo);
  const int current = trait->skillval;
  // Shows the value without its range while the proposal is open; the skill_save handler adds the
  // range again.
  ShowResultTrait(false);
  auto vo = std::make_shared<SkillRefreshParamVo>();
  vo->gameSkillVo = trait;
  vo->qujian = "<color=#92bde2>属性区间(" + RangeText(*trait->skillVo, quality) + ")</color>";
  vo->oldSkillStr = DataTool::ShowSkillStr(trait->skillVo->type, current);
  vo->newSkillStr = DataTool::ShowSkillStr(trait->skillVo->type, fresh);
  // For a current value of 5, a fresh 7 gives 2, a fresh 5 gives 1 and a fresh 3 gives 0.
  vo->colorIndex = SkillRefreshParamVo::Compare(fresh, current);
  vo->oldskillval = current;
  vo->newskillval = fresh;
  vo->pettype = quality;
  if (BaseDialog* dialog = SceneTool::GetDialog(kRefreshPath)) dialog->show(vo, true);
  DataTool::reachChengjiu(GameConst::cj_3, 1);
  effect_skill->play(false, true);
}

bool SanheyiDialog::mayOpen() {
  DataTool::hideYindao();
  return true;
}
