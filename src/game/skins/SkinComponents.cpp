/*
 * Registers the collection dialog, its detail dialog and its two kinds of cell with the component
 * registry. Each entry gives the base class and the template nodes that fill the members. No
 * handlers are listed, because these classes attach their listeners in code. Run it before the
 * collection templates are instantiated.
 */
#include "game/skins/SkinComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinDialog.h"
#include "game/skins/SkinFishItem.h"
#include "game/skins/SkinInfoDialog.h"
#include "game/skins/SkinItem.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"
#include "ui/widgets/ExpBar.h"
#include "ui/widgets/SToggleGroup.h"
#include "ui/widgets/Swiper.h"

void RegisterSkinComponents() {
  // skinInfoDialog is left out on purpose of the bindings: SkinDialog fetches it through SceneTool
  // when details are asked for.
  ComponentRegistry::Register<SkinDialog>("SkinDialog")
      .Base<BaseDialog>()
      .Field("txt_add", &SkinDialog::txt_add)
      .Field("scrollView_skin", &SkinDialog::scrollView_skin)
      .Field("scrollView_fish", &SkinDialog::scrollView_fish)
      .Field("swiper_suit", &SkinDialog::swiper_suit)
      .Field("toggleGroup", &SkinDialog::toggleGroup)
      .Field("toggleGroup2", &SkinDialog::toggleGroup2)
      .Field("btn_left", &SkinDialog::btn_left)
      .Field("btn_right", &SkinDialog::btn_right);
  ComponentRegistry::Register<SkinInfoDialog>("SkinInfoDialog")
      .Base<BaseDialog>()
      .Field("txt_title", &SkinInfoDialog::txt_title)
      .Field("img_icon", &SkinInfoDialog::img_icon)
      .Field("txt_cont", &SkinInfoDialog::txt_cont);
  ComponentRegistry::Register<SkinItem>("SkinItem")
      .Base<BaseRender>()
      .Field("img_head", &SkinItem::img_head)
      .Field("btn", &SkinItem::btn)
      .Field("numBar", &SkinItem::numBar)
      .Field("txt_use", &SkinItem::txt_use);
  // The cell's btn is not bound either; SkinFishItem::Awake takes it from the img_bg node, so that
  // node must carry a Button.
  ComponentRegistry::Register<SkinFishItem>("SkinFishItem")
      .Base<BaseRender>()
      .Field("img_skin", &SkinFishItem::img_skin)
      .Field("img_bg", &SkinFishItem::img_bg)
      .Field("txt_name", &SkinFishItem::txt_name);
}
