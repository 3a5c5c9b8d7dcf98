/*
 * Registers the role dialog, its list cells and the suit cells by name, each with its base class
 * and the member pointers that can be filled by field name.
 */
#include "game/roles/RoleComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/roles/RoleIconRender.h"
#include "game/roles/RoleUIDialog.h"
#include "game/roles/SuitRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

void RegisterRoleComponents() {
  ComponentRegistry::Register<RoleUIDialog>("RoleUIDialog")
      .Base<BaseDialog>()
      .Field("scrollView_role", &RoleUIDialog::scrollView_role);
  // btn_img is left out because the cell's Awake looks it up on the node of img.
  ComponentRegistry::Register<RoleIconRender>("RoleIconRender")
      .Base<BaseRender>()
      .Field("img", &RoleIconRender::img)
      .Field("img_sel", &RoleIconRender::img_sel)
      .Field("img_lock", &RoleIconRender::img_lock)
      .Field("tran_btn", &RoleIconRender::tran_btn)
      .Field("txt_gold", &RoleIconRender::txt_gold)
      .Field("tran_gkbtn", &RoleIconRender::tran_gkbtn)
      .Field("img_suit", &RoleIconRender::img_suit);
  // The preview character is no field either: SuitRender creates it under roleCtn when it gets its
  // first suit.
  ComponentRegistry::Register<SuitRender>("SuitRender")
      .Base<BaseRender>()
      .Field("txt_name", &SuitRender::txt_name)
      .Field("txt_title", &SuitRender::txt_title)
      .Field("img_lock", &SuitRender::img_lock)
      .Field("roleCtn", &SuitRender::roleCtn);
}
