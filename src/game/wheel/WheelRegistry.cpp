/*
 * Makes the wheel dialog known to the component registry, tying string keys to its node and text
 * members and to its two button handlers.
 */
#include "game/wheel/WheelRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/wheel/TurntableDialog.h"

void RegisterWheelComponents() {
  // The keys are plain strings, so renaming a member leaves its key unchanged. onGetLuckJL takes a
  // tier index, onStartZhuan takes nothing.
  ComponentRegistry::Register<TurntableDialog>("TurntableDialog")
      .Base<BaseDialog>()
      .Field("pan", &TurntableDialog::pan)
      .Field("gk", &TurntableDialog::gk)
      .Field("txt_start", &TurntableDialog::txt_start)
      .Field("txt_num", &TurntableDialog::txt_num)
      .Field("txt_luck", &TurntableDialog::txt_luck)
      .Field("img_luck0", &TurntableDialog::img_luck0)
      .Field("img_luck1", &TurntableDialog::img_luck1)
      .Field("img_luck2", &TurntableDialog::img_luck2)
      .Field("img_luck3", &TurntableDialog::img_luck3)
      .Method("onStartZhuan", &TurntableDialog::onStartZhuan)
      .Method("onGetLuckJL", &TurntableDialog::onGetLuckJL);
}
