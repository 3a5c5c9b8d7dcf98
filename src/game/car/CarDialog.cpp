/*
 * Runs the delivery car's list and moves gifts from the car to the board. Update drives a
 * one-second clock that steps the rows, while a tap on a row comes in through Deliver, which
 * either delivers at once or asks for a video first. Both ways end in peisong, the one place here
 * that puts a gift on the board. The gifts are shared with the game state, so a change of state
 * made here is seen there too.
 */
#include "game/car/CarDialog.h"

#include <algorithm>

#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/PeisongEventVo.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "core/tools/DataTool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ListView.h"
#include "game/car/CarRender.h"
#include "ui/frame/BusListen.h"
#include "ui/frame/SceneTool.h"

void CarDialog::Start() {
  scrollView_car->SetItemCountFunc([this] { return static_cast<int>(gameGiftVoAry.size()); });
  scrollView_car->SetUpdateFunc([this](Node* cell, int i) { FillRow(cell, i); });
  // A recycled cell drops its gift, so OnSecond does nothing on it until FillRow gives it a new
  // one.
  scrollView_car->SetRecycleFunc([](Node* cell, int) {
    if (auto* row = cell->GetComponent<CarRender>()) row->disableParam();
  });
  refresh();
}

void CarDialog::initParam() {
  timeCount = 0;
  gameGiftVoAry = GameManager::Instance().GetGiftCarVoAry();
  txt_empty->SetActive(gameGiftVoAry.empty());
  StartCoroutine(TimerDelay::DelayToInvoke([this] { refresh(); }, 0.1f));
}

void CarDialog::refresh() {
  gameGiftVoAry = GameManager::Instance().GetGiftCarVoAry();
  scrollView_car->Refresh();
  txt_empty->SetActive(gameGiftVoAry.empty());
}

void CarDialog::FillRow(Node* cell, int i) {
  auto* row = cell ? cell->GetComponent<CarRender>() : nullptr;
  if (!row) return;
  row->index = i;
  row->setData(i < static_cast<int>(gameGiftVoAry.size()) ? gameGiftVoAry[i] : nullptr, this);
}

void CarDialog::Update(float dt) {
  if (!isShow()) return;
  timeCount += dt;
  if (timeCount < 1) return;
  timeCount = 0;
  EventBus::Instance().post(kCartime);
  for (int i = 0; i < scrollView_car->ItemCount(); ++i)
    if (Node* cell = scrollView_car->CellFor(i))
      if (auto* row = cell->GetComponent<CarRender>()) row->OnSecond();
}

void CarDialog::OnClickCang() {
  if (BaseDialog* cang = SceneTool::GetDialog(kCangPath)) cang->show();
}

bool CarDialog::peisong(const std::shared_ptr<GameGiftVo>& gift) {
  GameManager& gm = GameManager::Instance();
  if (!gift ||
      std::find(gm.gameGiftVoAry.begin(), gm.gameGiftVoAry.end(), gift) == gm.gameGiftVoAry.end())
    return false;
  // A delivered gift is kScene, so a second call for it, such as a late video reward, ends here
  // with false.
  if (gift->state != GameGiftVo::kOnCar && gift->state != GameGiftVo::kArrived) return false;
  if (static_cast<int>(gm.GetGiftSceneVoAry().size()) >= GameManager::kSceneCapacity) {
    SceneTool::prompt("场景中已无位置");
    return false;
  }
  gift->state = GameGiftVo::kScene;
  // The same as a count below kCarCapacity: with room for 3, two or fewer gifts left in the car
  // call in the warehouse.
  if (static_cast<int>(gm.GetGiftCarVoAry().size()) <= GameManager::kCarCapacity - 1)
    gm.ChangeStoreGiftVo();
  gm.markChanged(SaveRecord::Gift);
  EventBus::Instance().post(GameEvent::carsong, std::make_shared<PeisongEventVo>(gift));
  return true;
}

void CarDialog::Deliver(CarRender* row) {
  std::shared_ptr<GameGiftVo> gift = row->gameGiftVo;
  GameManager& gm = GameManager::Instance();
  // A gift whose time has come is arrived, even between two ticks of the clock.
  if (gift->state == GameGiftVo::kOnCar && TimeTool::GetTimeStamp() >= gift->time)
    gift->state = GameGiftVo::kArrived;
  // Checked before the video is offered, so nobody watches one for a full board; peisong checks
  // again because the board can fill up meanwhile.
  if (static_cast<int>(gm.GetGiftSceneVoAry().size()) >= GameManager::kSceneCapacity) {
    SceneTool::prompt("场景中已无位置");
    return;
  }
  if (gift->state == GameGiftVo::kArrived) {
    if (peisong(gift)) DriveAway(row);
    return;
  }
  if (gift->state != GameGiftVo::kOnCar) return;
  // The reward names this gift, not the row: rows are re-read after every delivery.
  std::weak_ptr<GameGiftVo> named = gift;
  // The reward may arrive after the dialog is gone. peisong is static and still delivers then;
  // only the refresh needs the dialog.
  ComponentRef self = Ref();
  deliverRequest_.Ask(ADType::peisong, row->index, [named, self] {
    std::shared_ptr<GameGiftVo> g = named.lock();
    if (!g) return;
    GameManager::Instance().gkNum += 1;
    if (!peisong(g)) return;
    auto* car = static_cast<CarDialog*>(self.Get());
    if (!car) return;
    car->refresh();
  });
}

void CarDialog::DriveAway(CarRender* row) {
  // Hidden during the drive so that the row takes no second tap; updateData shows it again.
  if (row->btn_song) row->btn_song->SetActive(false);
  if (!row->tran_car) {
    refresh();
    return;
  }
  ComponentRef self = Ref();
  Node* car = row->tran_car;
  Tweens::Kill(car);
  // The refresh waits for the end of the drive, because updateData would put the car back at
  // kCarRest at once.
  Tweens::AnchorPosX(car, kCarLeave, kCarSeconds).OwnedBy(this).OnComplete([self, car] {
    car->SetAnchoredPosition(kCarRest);
    if (auto* dialog = static_cast<CarDialog*>(self.Get())) dialog->refresh();
  });
}

bool CarDialog::mayOpen() {
  DataTool::hideYindao();
  return true;
}
