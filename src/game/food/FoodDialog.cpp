/*
 * Ties each food cell to its kind and switches the cells' buttons when "food_xiao" is posted.
 */
#include "game/food/FoodDialog.h"

#include <algorithm>

#include "core/events/GameEvent.h"
#include "game/food/FoodItem.h"
#include "ui/frame/BusListen.h"

void FoodDialog::Start() {
  BusListen(this, GameEvent::food_xiao, [this](const BaseEventVo*) {
    for (FoodItem* item : foodItemAry)
      if (item) item->updateView();
  });
}

void FoodDialog::updateData() {
  // Cells beyond the number of bonuses are left alone, so a kind is not set up twice.
  const int kinds = std::min<int>(static_cast<int>(foodItemAry.size()), FoodItem::shouyiAry.size());
  for (int k = 0; k < kinds; ++k) {
    if (!foodItemAry[k]) continue;
    foodItemAry[k]->foodDialog = this;
    foodItemAry[k]->initData(k);
  }
}
