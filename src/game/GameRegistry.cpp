/*
 * Ties the string names that templates use to C++ component types, their member pointers and their
 * methods. Each chain starts with a type, names a base where one is given, and then lists its
 * fields and methods. The main view, the board, its nests and boxes, and the pet row are described
 * here, and the generated call at the end adds the feature folders' types. The strings are a
 * contract with the template data, so a member can be renamed freely while its string must stay as
 * the templates have it.
 */
#include "game/GameRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameView.h"
#include "game/board/Box.h"
#include "game/board/Chongwuwo.h"
#include "game/board/Wo.h"
#include "game/pets/MaoRender.h"
#include "ui/building/Bgui.h"
#include "ui/frame/BaseRender.h"
#include "ui/frame/BaseScene.h"
#include "ui/frame/GuideHandView.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"
#include "ui/widgets/Pingpong.h"

// A string need not match the member beside it: "Canvas" goes with topCanvas, and
// "tran_suo/txt_price" with txt_gold. Check both sides before changing either.
void RegisterGameComponents() {
  using R = ComponentRegistry;
  // The view's Awake and start-up layout use many of these nodes straight away without a null
  // test, so they must be linked before those run. The methods differ in what they take: an int, a
  // string or nothing.
  R::Register<GameView>("GameView")
      .Base<BaseScene>()
      .Field("Canvas", &GameView::topCanvas)
      .Field("goldParticleObj", &GameView::goldParticleObj)
      .Field("bg", &GameView::bg)
      .Field("bgui", &GameView::bgui)
      .Field("petCtn", &GameView::petCtn)
      .Field("topctn", &GameView::topctn)
      .Field("leftctn", &GameView::leftctn)
      .Field("rightctn", &GameView::rightctn)
      .Field("bottomCtn", &GameView::bottomCtn)
      .Field("txt_gold", &GameView::txt_gold)
      .Field("txt_zuan", &GameView::txt_zuan)
      .Field("txt_quan", &GameView::txt_quan)
      .Field("txt_sp", &GameView::txt_sp)
      .Field("txt_food", &GameView::txt_food)
      .Field("txt_zidong", &GameView::txt_zidong)
      .Field("txt_cartime", &GameView::txt_cartime)
      .Field("tran_zhuanpan", &GameView::tran_zhuanpan)
      .Field("tran_food", &GameView::tran_food)
      .Field("tran_lixian", &GameView::tran_lixian)
      .Field("tran_zaixian", &GameView::tran_zaixian)
      .Field("tran_chengjiu", &GameView::tran_chengjiu)
      .Field("tran_day7", &GameView::tran_day7)
      .Field("zidong", &GameView::zidong)
      .Field("cebianlan", &GameView::cebianlan)
      .Field("tran_car", &GameView::tran_car)
      .Field("car_pp", &GameView::car_pp)
      .Field("roleCtn", &GameView::roleCtn)
      .Field("roleUI", &GameView::roleUI)
      .Field("eventUI", &GameView::eventUI)
      .Field("effect_flylibao", &GameView::effect_flylibao)
      .Field("rect_flylibao", &GameView::rect_flylibao)
      .Field("piao_pet", &GameView::piao_pet)
      .Field("btn_cancel", &GameView::btn_cancel)
      .Field("shou", &GameView::shou)
      .Field("shouImg", &GameView::shouImg)
      .Method("onClickBottomBtn", &GameView::onClickBottomBtn)
      .Method("onClickRoleUI", &GameView::onClickRoleUI)
      .Method("onOpen", &GameView::onOpen)
      .Method("onCancelMove", &GameView::onCancelMove)
      .Method("onBackHome", &GameView::onBackHome);
  // A key with a slash carries the parent's name as well, while the member has only the last part:
  // "ctn/tran_suo1" goes with tran_suo1.
  R::Register<Chongwuwo>("Chongwuwo")
      .Field("ctn", &Chongwuwo::ctn)
      .Field("ctn/effect_car", &Chongwuwo::effect_car)
      .Field("ctn/tran_suo1", &Chongwuwo::tran_suo1)
      .Field("ctn/tran_suo2", &Chongwuwo::tran_suo2)
      .Method("OnWoDown", &Chongwuwo::OnWoDown)
      .Method("OnWoDrag", &Chongwuwo::OnWoDrag)
      .Method("OnWoUp", &Chongwuwo::OnWoUp)
      .Method("OnUnlock", &Chongwuwo::OnUnlock);
  // Optional() applies to the field just before it, so order matters here: txt_need, price_bg and
  // img_rate carry the mark. A field inserted between one of them and its Optional() would take
  // the mark over.
  R::Register<Wo>("Wo")
      .Field("id", &Wo::id)
      .Field("img_wo", &Wo::img_wo)
      .Field("effect_pet", &Wo::effect_pet)
      .Field("tran_suo", &Wo::tran_suo)
      .Field("tran_suo/txt_price", &Wo::txt_gold)
      .Field("tran_suo/img_gold", &Wo::img_gold)
      .Field("tran_gold", &Wo::tran_gold)
      .Field("tran_gold/Image", &Wo::img_bubble)
      .Field("tran_arrow", &Wo::tran_arrow)
      .Field("tran_suo/txt_need", &Wo::txt_need)
      .Optional()
      .Field("tran_suo/price_bg", &Wo::price_bg)
      .Optional()
      .Field("img_rate", &Wo::img_rate)
      .Optional();
  R::Register<Box>("Box")
      .Field("effect_box", &Box::effect_box)
      .Field("effect_wu", &Box::effect_wu)
      .Method("OnClick", &Box::OnClick);
  R::Register<MaoRender>("MaoRender")
      .Base<BaseRender>()
      .Field("effect_pet", &MaoRender::effect_pet)
      .Field("btn_longtap", &MaoRender::btn_longtap)
      .Field("tran_gou", &MaoRender::tran_gou)
      .Field("img_skill", &MaoRender::img_skill);
  RegisterGameFeatureComponents();  // every feature folder's own registration
}
