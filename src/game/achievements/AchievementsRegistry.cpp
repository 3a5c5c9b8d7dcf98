/*
 * Ties the node paths and callback names of the achievements dialog and its cells to C++ members,
 * so each string must match the scene's own spelling.
 */
#include "game/achievements/AchievementsRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/ChengjiuDialog.h"
#include "game/achievements/ChengjiuItem.h"
#include "ui/frame/BaseDialog.h"
#include "ui/widgets/ExpBar.h"

void RegisterAchievementsComponents() {
  using R = ComponentRegistry;
  R::Register<ChengjiuItem>("ChengjiuItem")
      .Field("img_head", &ChengjiuItem::img_head)
      .Field("txt_info", &ChengjiuItem::txt_info)
      .Field("img_head/Text", &ChengjiuItem::txt_lv)
      .Field("btn", &ChengjiuItem::btn)
      .Field("btn/Text", &ChengjiuItem::btn_txt)
      .Field("Expbar", &ChengjiuItem::expBar)
      .Method("onClick", &ChengjiuItem::onClick);
  // The three cells are not bound here: ChengjiuDialog::Awake looks them up by name. Base brings
  // in whatever BaseDialog registers for itself.
  R::Register<ChengjiuDialog>("ChengjiuDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/btn_left", &ChengjiuDialog::btn_left)
      .Field("Panel/box/btn_right", &ChengjiuDialog::btn_right)
      .Field("Panel/box/txt_page", &ChengjiuDialog::txt_page)
      .Method("onLeft", &ChengjiuDialog::onLeft)
      .Method("onRight", &ChengjiuDialog::onRight);
}
