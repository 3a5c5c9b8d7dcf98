/*
 * Registers the merge dialog and the trait comparison dialog for the view templates, tying fields
 * to keys or node paths and button handlers to names. A path here has to change together with the
 * template that holds the node.
 */
#include "game/merge/MergeRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/merge/SanheyiDialog.h"
#include "game/merge/SkillRefreshDialog.h"
#include "ui/frame/BaseDialog.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"

void RegisterMergeComponents() {
  using R = ComponentRegistry;
  // effect_ary is indexed side by side with btn_1 to btn_3, so the template has to list at least
  // three effects in slot order. effect_skill and effect_upgrade are null-checked where they are
  // played; the other fields are used directly and have to be present.
  R::Register<SanheyiDialog>("SanheyiDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/scrollView_cw", &SanheyiDialog::scrollView_cw)
      .Field("effect_ary", &SanheyiDialog::effect_ary)
      .Field("Panel/box/slots/btn_1", &SanheyiDialog::btn_1)
      .Field("Panel/box/slots/btn_2", &SanheyiDialog::btn_2)
      .Field("Panel/box/slots/btn_3", &SanheyiDialog::btn_3)
      .Field("Panel/box/result/btn_4", &SanheyiDialog::btn_4)
      .Field("Panel/box/result/effect_new", &SanheyiDialog::effect_new)
      .Field("Panel/box/result/tran_wen", &SanheyiDialog::tran_wen)
      .Field("Panel/box/result/txt_temp", &SanheyiDialog::txt_temp)
      .Field("Panel/box/tran_skill", &SanheyiDialog::tran_skill)
      .Field("Panel/box/tran_skill/txt_te", &SanheyiDialog::txt_te)
      .Field("Panel/box/tran_skill/txt_info", &SanheyiDialog::txt_info)
      .Field("Panel/box/result/effect_skill", &SanheyiDialog::effect_skill)
      .Field("Panel/box/result/effect_upgrade", &SanheyiDialog::effect_upgrade)
      .Method("OnGaizao", &SanheyiDialog::OnGaizao)
      .Method("OnRefresh", &SanheyiDialog::OnRefresh);
  // Both dialogs register an OnRefresh, each bound to its own class.
  R::Register<SkillRefreshDialog>("SkillRefreshDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/txt_old", &SkillRefreshDialog::txt_old)
      .Field("Panel/box/txt_new", &SkillRefreshDialog::txt_new)
      .Field("Panel/box/img_green", &SkillRefreshDialog::img_green)
      .Field("Panel/box/img_red", &SkillRefreshDialog::img_red)
      .Field("Panel/box/txt_qu", &SkillRefreshDialog::txt_qu)
      .Field("Panel/box/effect_te", &SkillRefreshDialog::effect_te)
      .Method("OnSave", &SkillRefreshDialog::OnSave)
      .Method("OnRefresh", &SkillRefreshDialog::OnRefresh);
}
