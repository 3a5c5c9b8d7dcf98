/*
 * Ties the mini-game classes to the text names their templates use, pairing each listed name with
 * a member pointer. A dialog lists just what it adds itself and names its parent class through
 * Base, so the shared start button and count text are listed once, on MiniGameDialog. Methods
 * listed by name are the handlers a template can call by that name. The last step hands over to
 * the feature folders' own registrations.
 */
#include "minigames/MinigamesRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/MiniGameDialog.h"
#include "minigames/MiniGameEntry.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "minigames/tapping/GunDialog.h"
#include "minigames/whack/DadishuDialog.h"
#include "minigames/whack/DadishuRender.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"
#include "ui/widgets/Effect.h"

void RegisterMinigamesComponents() {
  // DiaoyuDialog, GunDialog and DadishuDialog below name this class as their Base, so btn_start,
  // which the fishing code uses, needs no entry of its own there.
  ComponentRegistry::Register<MiniGameDialog>("MiniGameDialog")
      .Base<BaseDialog>()
      .Field("btn_start", &MiniGameDialog::btn_start)
      .Field("txt_num", &MiniGameDialog::txt_num);
  // No fields or methods are listed: the entry gets its work from an event subscribed in Awake and
  // finds the dialogs by constant paths.
  ComponentRegistry::Register<MiniGameEntry>("MiniGameEntry");
  // The quoted name is what a template uses and the pointer is the C++ member, so renaming a
  // member alone must leave the string as it is.
  ComponentRegistry::Register<DiaoyuDialog>("DiaoyuDialog")
      .Base<MiniGameDialog>()
      .Field("txt_time", &DiaoyuDialog::txt_time)
      .Field("shuihua", &DiaoyuDialog::shuihua)
      .Field("yu", &DiaoyuDialog::yu)
      .Field("tran_caozuo", &DiaoyuDialog::tran_caozuo)
      .Field("tran_jd", &DiaoyuDialog::tran_jd)
      .Field("tran_hk", &DiaoyuDialog::tran_hk)
      .Field("huakuai", &DiaoyuDialog::huakuai)
      .Field("tran_left", &DiaoyuDialog::tran_left)
      .Field("tran_right", &DiaoyuDialog::tran_right)
      .Field("txt_score", &DiaoyuDialog::txt_score)
      .Field("txt_maxscore", &DiaoyuDialog::txt_maxscore)
      .Field("img_succ", &DiaoyuDialog::img_succ)
      .Method("onClickStart", &DiaoyuDialog::onClickStart)
      .Method("onDiaoyu", &DiaoyuDialog::onDiaoyu);
  ComponentRegistry::Register<GunDialog>("GunDialog")
      .Base<MiniGameDialog>()
      .Field("skl_1", &GunDialog::skl_1)
      .Field("qiu", &GunDialog::qiu)
      .Field("txt_gold", &GunDialog::txt_gold)
      .Field("txt_click", &GunDialog::txt_click)
      .Field("txt_high", &GunDialog::txt_high)
      .Field("txt_time", &GunDialog::txt_time)
      .Method("onClickStart", &GunDialog::onClickStart)
      .Method("onClickQiu", &GunDialog::onClickQiu);
  ComponentRegistry::Register<DadishuDialog>("DadishuDialog")
      .Base<MiniGameDialog>()
      .Field("tran_grid", &DadishuDialog::tran_grid)
      .Field("dadishuObj", &DadishuDialog::dadishuObj)
      .Field("txt_score", &DadishuDialog::txt_score)
      .Field("txt_maxscore", &DadishuDialog::txt_maxscore)
      .Field("txt_time", &DadishuDialog::txt_time)
      .Method("onClickStart", &DadishuDialog::onClickStart);
  ComponentRegistry::Register<DadishuRender>("DadishuRender")
      .Base<BaseRender>()
      .Field("tran_dishu", &DadishuRender::tran_dishu)
      .Field("tran_dishu2", &DadishuRender::tran_dishu2)
      .Field("tran_qipao", &DadishuRender::tran_qipao)
      .Field("tran_zha", &DadishuRender::tran_zha)
      .Field("tran_xing", &DadishuRender::tran_xing)
      .Field("tran_cui", &DadishuRender::tran_cui)
      .Field("tran_deng", &DadishuRender::tran_deng)
      .Field("xxEffect", &DadishuRender::xxEffect)
      .Field("bzEffect", &DadishuRender::bzEffect)
      .Method("onClickDishu", &DadishuRender::onClickDishu);
  RegisterMinigamesFeatureComponents();  // the puzzles and any later feature folder
}
