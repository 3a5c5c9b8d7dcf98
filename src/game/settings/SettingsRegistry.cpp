/*
 * Binds four view classes to the names under which the component registry knows them, pairing
 * string paths with member pointers and handler names with methods. Nothing is created here; the
 * call only records the bindings, so it has to run before a template that uses these names is
 * instantiated. The strings are matched as text, so renaming a node or a handler in a template
 * means changing it here too.
 */
#include "game/settings/SettingsRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/settings/SaveTransferDialog.h"
#include "game/settings/SetDialog.h"
#include "game/settings/StatusDialog.h"
#include "game/settings/YinSDialog.h"
#include "ui/frame/BaseDialog.h"

void RegisterSettingsComponents() {
  using R = ComponentRegistry;
  // Only the instance handlers are bound; the static loopAudio and StartAudio are called from code
  // and need no entry.
  R::Register<SetDialog>("SetDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/yinyue/switch/imgyy1", &SetDialog::imgyy1)
      .Field("Panel/box/yinyue/switch/imgyy2", &SetDialog::imgyy2)
      .Field("Panel/box/yinxiao/switch/imgyx1", &SetDialog::imgyx1)
      .Field("Panel/box/yinxiao/switch/imgyx2", &SetDialog::imgyx2)
      .Method("onYinyueToggle", &SetDialog::onYinyueToggle)
      .Method("onYinxiaoToggle", &SetDialog::onYinxiaoToggle)
      .Method("onPrivacy", &SetDialog::onPrivacy)
      .Method("onExportSave", &SetDialog::onExportSave)
      .Method("onImportSave", &SetDialog::onImportSave);
  R::Register<SaveTransferDialog>("SaveTransferDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/title_bg/txt_title", &SaveTransferDialog::txt_title)
      .Field("Panel/box/txt_info", &SaveTransferDialog::txt_info)
      .Field("Panel/box/btn_ok", &SaveTransferDialog::btn_ok)
      .Method("onOk", &SaveTransferDialog::onOk)
      .Method("onClose", &SaveTransferDialog::onClose);
  R::Register<YinSDialog>("YinSDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/btn_ok", &YinSDialog::btn_ok)
      .Field("Panel/box/btn_cancel", &YinSDialog::btn_cancel)
      .Field("Panel/box/btn_ys", &YinSDialog::btn_ys)
      .Method("onOk", &YinSDialog::onOk)
      .Method("onCancel", &YinSDialog::onCancel)
      .Method("onYs", &YinSDialog::onYs);
  // No Base call here, because StatusDialog derives straight from Behaviour and not from
  // BaseDialog.
  R::Register<StatusDialog>("StatusDialog")
      .Field("txt_fps", &StatusDialog::txt_fps)
      .Method("onClickFunc", &StatusDialog::onClickFunc);
}
