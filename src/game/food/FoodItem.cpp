/*
 * Shows one kind of pet food and starts or extends its income bonus. The running portion lives in
 * GameManager as foodIndex, foodbs and foodTime, shared by all cells, with foodTime holding the
 * end timestamp and 0 meaning that nothing runs. OnStart goes through gkback, which asks before
 * replacing a running portion, while OnFeedMore lengthens it. Both paths end in Fed.
 */
#include "game/food/FoodItem.h"

#include <algorithm>
#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/food/FoodDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
GameManager& Gm() { return GameManager::Instance(); }
}  // namespace

void FoodItem::initData(int index) {
  // An index outside the three kinds falls to the nearest one, so the array reads below stay in
  // range.
  index_ = std::clamp(index, 0, static_cast<int>(shouyiAry.size()) - 1);
  img_suo->SetActive(false);
  img_gk->SetActive(false);
  txt_k->SetActive(true);
  // Adding 0.5 rounds to the nearest whole percent, as 0.15f * 100 need not be exactly 15 and the
  // cast alone would cut it down.
  const int percent = static_cast<int>(shouyiAry[index_] * 100 + 0.5f);
  txt_info->SetText("宠物所有收益提高" + std::to_string(percent) + "%,持续3分钟");
  txt_num->SetText("x" + std::to_string(Gm().petFoodNumAry[index_]));
  img_head->SetSprite("ui/foodi" + std::to_string(index_ + 1));
  updateView();
}

void FoodItem::updateView() {
  // foodIndex counts from 1, so the cell with index_ 0 is active when it is 1.
  const bool active = Gm().foodIndex == index_ + 1;
  btn->SetActive(active);
  btn_gk->SetActive(!active);
}

bool FoodItem::HasStock() const {
  if (Gm().petFoodNumAry[index_] > 0) return true;
  SceneTool::prompt("宠粮不足");
  return false;
}

void FoodItem::OnStart() {
  if (!HasStock()) return;
  gkback();
  if (foodDialog) foodDialog->updateData();
}

void FoodItem::gkback() {
  GameManager& gm = Gm();
  if (gm.foodTime != 0) {
    // The rest of the running portion is lost on confirmation; the whole dialog (this kind's
    // stock too) is shown anew once the new kind has started.
    ComponentRef self = Ref();
    SceneTool::alert(
        // The question, then what answering yes costs.
        "已经开启一个，是否覆盖\n消耗1份宠物粮食，当前加成的剩余时间作废", "",
        [self] {
          auto* item = static_cast<FoodItem*>(self.Get());
          // The answer comes later, so both the cell and its stock are checked again.
          if (!item || !item->HasStock()) return;
          // Clearing the time first makes the second gkback call start the kind instead of asking
          // again.
          Gm().foodTime = 0;
          item->gkback();
          if (item->foodDialog) item->foodDialog->updateData();
        },
        2);
    return;
  }
  btn->SetActive(true);
  btn_gk->SetActive(false);
  gm.spendFood(index_);
  gm.foodIndex = index_ + 1;
  gm.foodbs = shouyiAry[index_];
  gm.foodTime = TimeTool::GetTimeStamp() + kPortionSeconds;
  Fed();
}

void FoodItem::OnFeedMore() {
  if (!HasStock()) return;
  GameManager& gm = Gm();
  gm.spendFood(index_);
  const int64_t now = TimeTool::GetTimeStamp();
  // With 60 seconds left, the new end is now + 60 + 180, which is 240 seconds away.
  int64_t base = gm.foodTime;
  if (gm.foodTime == 0) {
    gm.foodIndex = index_ + 1;
    gm.foodbs = shouyiAry[index_];
    base = now;
  }
  // A portion that ran out before the clock's tick cleared it adds its minutes from now.
  gm.foodTime = std::max(base, now) + kPortionSeconds;
  Fed();
  if (foodDialog) foodDialog->updateData();
}

// Common end of every feeding; the callers have already changed the stock and the portion, so
// listeners read the new values.
void FoodItem::Fed() {
  GameManager& gm = Gm();
  gm.markChanged(SaveRecord::Base);
  DataTool::reachChengjiu(GameConst::cj_9, 1);
  EventBus::Instance().post(GameEvent::food_xiao);
  EventBus::Instance().post(GameEvent::update_secondgold);
  SceneTool::prompt("投喂成功");
}
