/*
 * Shows the pen as a list of slots and runs the unlocking of locked ones. Each refresh fetches the
 * pen's pets again and has the list refill its cells, where PetForSlot pairs the pets with the
 * open slots. A tap on a pet goes out as a show_petinfo event, and a tap on a lock opens a choice
 * whose two callbacks lead to PayUnlock or VideoUnlock.
 */
#include "game/pen/PetLanDialog.h"

#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/GameTool.h"
#include "engine/ui/ListView.h"
#include "game/board/Chongwuwo.h"
#include "game/events/ShowPetInfoEventVo.h"
#include "game/pen/PetLanRender.h"
#include "ui/frame/BusListen.h"
#include "ui/frame/SceneTool.h"

void PetLanDialog::Awake() {
  BaseDialog::Awake();
  isHitHide = false;
}

void PetLanDialog::Start() {
  scrollView_cw->SetItemCountFunc([] { return kSlots; });
  scrollView_cw->SetUpdateFunc([this](Node* cell, int i) { FillCell(cell, i); });
  // A recycled cell lets go of its pet and stops its animation, so it keeps no pet alive while
  // unused.
  scrollView_cw->SetRecycleFunc([](Node* cell, int) {
    if (auto* render = cell->GetComponent<PetLanRender>()) render->disableParam();
  });
  BusListen(this, GameEvent::update_petlan, [this](const BaseEventVo*) { refresh(); });
  const float y = GameTool::isLongSceen() ? -static_cast<float>(GameTool::top) - 70 : -70;
  btn_back->SetAnchoredPosition({70, y});
  refresh();
}

void PetLanDialog::initParam() {
  gamePetVoAry = GameManager::Instance().GetLanGamePetVoAry();
  StartCoroutine(TimerDelay::DelayToInvoke([this] { refresh(); }, 0.1f));
}

void PetLanDialog::disableParam() {
  // The pen no longer stands for that nest: a later send fills only a free nest.
  Chongwuwo::Input().penWoIndex = -1;
  BaseDialog::disableParam();
}

void PetLanDialog::refresh() {
  gamePetVoAry = GameManager::Instance().GetLanGamePetVoAry();
  scrollView_cw->Refresh();
}

// The number of open slots before this one is the index into the pets. With slots 0–3 and 6 open,
// slot 6 shows the fifth pet (index 4) and slot 5 none. An open slot past the last pet gives null.
std::shared_ptr<GamePetVo> PetLanDialog::PetForSlot(int slot) const {
  if (!PetLanRender::IsOpen(slot)) return nullptr;
  int before = 0;
  for (int i = 0; i < slot; ++i)
    if (PetLanRender::IsOpen(i)) ++before;
  return before < static_cast<int>(gamePetVoAry.size()) ? gamePetVoAry[before] : nullptr;
}

void PetLanDialog::FillCell(Node* cell, int i) {
  auto* render = cell ? cell->GetComponent<PetLanRender>() : nullptr;
  if (!render) return;
  render->index = i;
  render->SetParentDialog(this);
  render->setOnInfoFunc([](const std::shared_ptr<GamePetVo>& pet) {
    auto vo = std::make_shared<ShowPetInfoEventVo>(pet);
    // Read when the tap comes, not when the cell is filled, so the info dialog gets the nest index
    // of that moment.
    vo->woIndex = Chongwuwo::Input().penWoIndex;
    EventBus::Instance().post(GameEvent::show_petinfo, vo);
  });
  render->unlockAction = [this](int k) { OfferUnlock(k); };
  render->setData(PetForSlot(i), 1);
}

void PetLanDialog::OfferUnlock(int k) {
  BaseDialog* choice = SceneTool::GetTopDialog(kChoicePath);
  if (!choice) return;
  auto vo = std::make_shared<ParamVo>();
  vo->paramStr = "消耗50钻石或者观看广告开启";
  // The callbacks hold a reference instead of `this`, because the choice may still be open when
  // the pen is gone.
  ComponentRef self = Ref();
  vo->action1 = [self, k] {
    if (auto* pen = static_cast<PetLanDialog*>(self.Get())) pen->PayUnlock(k);
  };
  vo->action2 = [self, k] {
    if (auto* pen = static_cast<PetLanDialog*>(self.Get())) pen->VideoUnlock(k);
  };
  choice->show(vo);
}

void PetLanDialog::Unlock(int k) { GameManager::Instance().unlockLanSlot(k); }

bool PetLanDialog::PayUnlock(int k) { return GameManager::Instance().buyLanSlot(k, kUnlockPrice); }

void PetLanDialog::VideoUnlock(int k) {
  GameManager& gm = GameManager::Instance();
  // An entry out of range or already open asks for no video.
  if (k < 0 || k >= static_cast<int>(gm.petLanAry.size()) || gm.petLanAry[k] == 1) return;
  unlockRequest_.Ask(ADType::lanzi, k, [k] {
    GameManager::Instance().gkNum += 1;
    Unlock(k);
  });
}
