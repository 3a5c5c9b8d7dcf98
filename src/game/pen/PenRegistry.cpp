/*
 * Ties the names used in view templates to the C++ members of the pen's dialogs and its slot cell.
 * Each block names a component, its base class, the fields a template can fill and the methods its
 * buttons can call. The function has to run before a template that uses these names is built.
 */
#include "game/pen/PenRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/pen/PetInfoDialog.h"
#include "game/pen/PetLanDialog.h"
#include "game/pen/PetLanRender.h"
#include "game/pen/ZuanGuangDialog.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"
#include "ui/widgets/Effect.h"

void RegisterPenComponents() {
  using R = ComponentRegistry;
  // The quoted names are separate from the member pointers: renaming a member in C++ leaves the
  // template name as it was, and changing a quoted name breaks the templates that use it.
  R::Register<PetLanDialog>("PetLanDialog")
      .Base<BaseDialog>()
      .Field("scrollView_cw", &PetLanDialog::scrollView_cw)
      .Field("btn_back", &PetLanDialog::btn_back)
      .Method("OnBack", &PetLanDialog::OnBack);
  // A cell of the list and not a dialog, hence the BaseRender base.
  R::Register<PetLanRender>("PetLanRender")
      .Base<BaseRender>()
      .Field("effect_pet", &PetLanRender::effect_pet)
      .Field("tran_lock", &PetLanRender::tran_lock)
      .Method("onShowInfo", &PetLanRender::onShowInfo)
      .Method("onUnlock", &PetLanRender::onUnlock);
  R::Register<ZuanGuangDialog>("ZuanGuangDialog")
      .Base<BaseDialog>()
      .Field("txt_info", &ZuanGuangDialog::txt_info)
      .Method("OnZuan", &ZuanGuangDialog::OnZuan)
      .Method("OnGuang", &ZuanGuangDialog::OnGuang);
  // Only view parts are listed. The pet to show is not a template field; initParam takes it from
  // the opening parameter.
  R::Register<PetInfoDialog>("PetInfoDialog")
      .Base<BaseDialog>()
      .Field("img_head", &PetInfoDialog::img_head)
      .Field("txt_name", &PetInfoDialog::txt_name)
      .Field("txt_type", &PetInfoDialog::txt_type)
      .Field("txt_quality", &PetInfoDialog::txt_quality)
      .Field("txt_weight", &PetInfoDialog::txt_weight)
      .Field("txt_like", &PetInfoDialog::txt_like)
      .Field("txt_gold", &PetInfoDialog::txt_gold)
      .Field("txt_te", &PetInfoDialog::txt_te)
      .Field("txt_info", &PetInfoDialog::txt_info)
      .Field("tran_zuan", &PetInfoDialog::tran_zuan)
      .Field("btn_fs", &PetInfoDialog::btn_fs)
      .Field("btn_show", &PetInfoDialog::btn_show)
      .Field("btn_move", &PetInfoDialog::btn_move)
      .Field("btn_save", &PetInfoDialog::btn_save)
      .Method("OnDel", &PetInfoDialog::OnDel)
      .Method("OnMoveToHome", &PetInfoDialog::OnMoveToHome)
      .Method("OnChangePet", &PetInfoDialog::OnChangePet)
      .Method("OnMoveToLan", &PetInfoDialog::OnMoveToLan);
}
