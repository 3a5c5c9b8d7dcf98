/*
 * Binds the sign-in, online and offline reward views to the names used in view templates. An entry
 * gives the class name, its registered base if it has one here, then the node paths and handler
 * names tied to members. Paths that begin with Panel/box start at the dialog's own node, while the
 * cell classes use short paths within the cell.
 */
#include "game/daily/DailyRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/daily/EverydayDialog.h"
#include "game/daily/EverydayItem.h"
#include "game/daily/LixianDialog.h"
#include "game/daily/ZaixianDialog.h"
#include "game/daily/ZaixianRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"

void RegisterDailyComponents() {
  using R = ComponentRegistry;
  // No Base call here: EverydayItem derives straight from Behaviour, not from BaseRender.
  R::Register<EverydayItem>("EverydayItem")
      .Field("txt_day", &EverydayItem::txt_day)
      .Field("gou", &EverydayItem::gou)
      .Field("txt_val", &EverydayItem::txt_val)
      .Field("img_res", &EverydayItem::img_res)
      .Field("txt_name", &EverydayItem::txt_name);
  // The cells of days 1 to 6 are not bound here, because EverydayDialog::Awake finds them by
  // numbered path; only day 7 has a field.
  R::Register<EverydayDialog>("EverydayDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/day7", &EverydayDialog::day7Item)
      .Field("Panel/box/btn_qiandao", &EverydayDialog::btn_qiandao)
      .Field("Panel/box/btn_double", &EverydayDialog::btn_double)
      .Method("onQiandao", &EverydayDialog::onQiandao)
      .Method("onClickDouble", &EverydayDialog::onClickDouble);
  R::Register<ZaixianRender>("ZaixianRender")
      .Base<BaseRender>()
      .Field("txt_num", &ZaixianRender::txt_num)
      .Field("img_gold", &ZaixianRender::img_gold)
      .Field("img_quan", &ZaixianRender::img_quan)
      .Field("img_sui", &ZaixianRender::img_sui)
      .Field("txt_jl", &ZaixianRender::txt_jl)
      .Field("img_btn", &ZaixianRender::img_btn)
      .Field("img_btn/txt_btn", &ZaixianRender::txt_btn)
      .Field("txt_name", &ZaixianRender::txt_name)
      .Field("img_dim", &ZaixianRender::img_dim)
      .Field("img_got", &ZaixianRender::img_got)
      .Method("onLingqu", &ZaixianRender::onLingqu);
  R::Register<ZaixianDialog>("ZaixianDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/scrollView_zaixian", &ZaixianDialog::scrollView_zaixian);
  // lingquAction is not bound, since it is a function handed over in code, by OnLingqu or by
  // action1 of the opening parameter.
  R::Register<LixianDialog>("LixianDialog")
      .Base<BaseDialog>()
      .Field("Panel/box/txt_info", &LixianDialog::txt_info)
      .Method("onClickLinqu", &LixianDialog::onClickLinqu)
      .Method("onClickDouble", &LixianDialog::onClickDouble);
}
