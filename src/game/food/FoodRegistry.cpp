/*
 * Registers the food classes under the names used by the view templates, tying fields to keys or
 * node paths and button handlers to method names. The strings have to match the templates; the C++
 * members behind them can be renamed freely.
 */
#include "game/food/FoodRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/food/FoodDialog.h"
#include "game/food/FoodItem.h"
#include "game/food/ZidongDialog.h"
#include "ui/frame/BaseDialog.h"

void RegisterFoodComponents() {
  using R = ComponentRegistry;
  // The child picture of btn_gk has a field of its own, img_gk, because initData hides it
  // separately from the button.
  R::Register<FoodItem>("FoodItem")
      .Field("img_head", &FoodItem::img_head)
      .Field("txt_info", &FoodItem::txt_info)
      .Field("btn", &FoodItem::btn)
      .Field("btn_gk", &FoodItem::btn_gk)
      .Field("btn_gk/Image", &FoodItem::img_gk)
      .Field("img_suo", &FoodItem::img_suo)
      .Field("txt_num", &FoodItem::txt_num)
      .Field("txt_k", &FoodItem::txt_k)
      .Method("OnStart", &FoodItem::OnStart)
      .Method("OnFeedMore", &FoodItem::OnFeedMore);
  R::Register<FoodDialog>("FoodDialog")
      .Base<BaseDialog>()
      .Field("foodItemAry", &FoodDialog::foodItemAry);
  R::Register<ZidongDialog>("ZidongDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/btn_gk", &ZidongDialog::btn_gk)
      .Method("OnVideo", &ZidongDialog::OnVideo);
}
