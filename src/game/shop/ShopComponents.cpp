/*
 * Makes the shop dialog and its offer cell known to the component registry, tying template node
 * names to their members. It must run before the shop templates are instantiated.
 */
#include "game/shop/ShopComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

void RegisterShopComponents() {
  ComponentRegistry::Register<ShopDialog>("ShopDialog")
      .Base<BaseDialog>()
      .Field("scrollView_box", &ShopDialog::scrollView_box)
      .Field("scrollView_sui", &ShopDialog::scrollView_sui)
      .Field("Panel/box/btn_shuaxin/txt_num", &ShopDialog::txt_num)
      .Method("OnShuaxin", &ShopDialog::OnShuaxin);
  // No handler is listed for the cell, since ShopRender attaches its buy handler to btn itself in
  // Start.
  ComponentRegistry::Register<ShopRender>("ShopRender")
      .Base<BaseRender>()
      .Field("img_pic", &ShopRender::img_pic)
      .Field("txt_gold", &ShopRender::txt_gold)
      .Field("img_type", &ShopRender::img_type)
      .Field("img_gold", &ShopRender::img_gold)
      .Field("txt_num", &ShopRender::txt_num)
      .Field("btn", &ShopRender::btn);
}
