/*
 * Draws one row of the delivery car and passes its button on to the dialog. The dialog fills the
 * row through setData and steps it through OnSecond, which turns a travelling gift into an arrived
 * one when its time is up. OnPeisong decides nothing itself but hands the row to Deliver.
 */
#include "game/car/CarRender.h"

#include "core/config/GiftVo.h"
#include "core/time/TimeTool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/car/CarDialog.h"

// Null when the row has no parent or its parent is another kind of dialog; OnPeisong checks for
// this.
CarDialog* CarRender::Car() const { return dynamic_cast<CarDialog*>(baseDialog); }

void CarRender::setData(std::shared_ptr<GameGiftVo> gift, CarDialog* dialog) {
  gameGiftVo = std::move(gift);
  SetParentDialog(dialog);
  updateData();
}

void CarRender::ShowArrived() {
  txt_time->SetText("");
  txt_arrived->SetActive(true);
  txt_travel->SetActive(false);
}

void CarRender::updateData() {
  // Comes before the null check, so a reused cell loses the offset of an earlier drive even
  // without a gift.
  tran_car->SetAnchoredPosition(CarDialog::kCarRest);
  if (!gameGiftVo || !gameGiftVo->giftVo) return;
  btn_song->SetActive(true);
  img_box->SetSprite("effect", "box" + std::to_string(gameGiftVo->giftVo->type) + "_1");
  if (gameGiftVo->state == GameGiftVo::kArrived) {
    ShowArrived();
    return;
  }
  txt_arrived->SetActive(false);
  txt_travel->SetActive(true);
  const int64_t left = gameGiftVo->time - TimeTool::GetTimeStamp();
  // A gift 3 seconds overdue but not yet marked arrived shows zero, not -3.
  txt_time->SetText(TimeTool::showTimeStr(left > 0 ? left : 0, true));
}

void CarRender::OnSecond() {
  if (!gameGiftVo) return;
  if (gameGiftVo->state == GameGiftVo::kOnCar) {
    const int64_t left = gameGiftVo->time - TimeTool::GetTimeStamp();
    if (left <= 0) {
      // Arrived while the dialog is open: the main view's tick records it too.
      gameGiftVo->state = GameGiftVo::kArrived;
      ShowArrived();
    } else {
      txt_time->SetText(TimeTool::showTimeStr(left, true));
    }
  } else if (gameGiftVo->state == GameGiftVo::kArrived) {
    ShowArrived();
  }
}

void CarRender::OnPeisong() {
  CarDialog* car = Car();
  if (!car || !gameGiftVo || !car->isShow()) return;
  car->Deliver(this);
}

void CarRender::disableParam() { gameGiftVo.reset(); }
