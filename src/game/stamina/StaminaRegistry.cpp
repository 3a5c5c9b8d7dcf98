/*
 * Describes three dialogs to the component registry by name: their base, the node path behind each
 * bound field and the methods that can be looked up by name.
 */
#include "game/stamina/StaminaRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/stamina/CBDialog.h"
#include "game/stamina/FlylibaoDialog.h"
#include "game/stamina/TiliDialog.h"
#include "ui/frame/BaseDialog.h"

void RegisterStaminaComponents() {
  using R = ComponentRegistry;
  R::Register<TiliDialog>("TiliDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/txt_num", &TiliDialog::txt_num)
      .Field("Panel/box/txt_tlnum", &TiliDialog::txt_tlnum)
      .Field("Panel/box/txt_have", &TiliDialog::txt_have)
      .Method("OnGkGetTili", &TiliDialog::OnGkGetTili);
  R::Register<FlylibaoDialog>("FlylibaoDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/txt_info", &FlylibaoDialog::txt_info)
      .Method("onClickDouble", &FlylibaoDialog::onClickDouble);
  // The button is bound as a plain node and its caption as the Text on its child, so moving the
  // button in the tree changes both paths.
  R::Register<CBDialog>("CBDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/btn_cb", &CBDialog::btn_cb)
      .Field("Panel/box/btn_cb/Text", &CBDialog::txt_cb)
      .Method("onClickCB", &CBDialog::onClickCB);
}
