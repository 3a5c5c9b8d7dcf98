/*
 * Describes the real-time and contact puzzles to the ComponentRegistry: each class gets a name,
 * and under it the fields and handlers that can be reached by text. RegisterContactLevels runs the
 * two local functions, one for each group. Renaming a C++ member breaks the build here, but a
 * changed string still compiles and no longer matches whatever refers to it.
 */
#include "minigames/puzzles/contact/ContactRegistry.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/contact/ContactLevels.h"
#include "minigames/puzzles/contact/Niu.h"
#include "minigames/puzzles/contact/RealTimeLevels.h"

namespace {
using R = ComponentRegistry;

void RegisterRealTime() {
  // Has no GkLevel base because it is a plain Behaviour; GK1011::launch looks it up on each cow it
  // instantiates.
  R::Register<Niu>("Niu").Field("shiyong", &Niu::shiyong).Field("fang", &Niu::fang);
  // niuAry and num are left out because the level sets them itself: launch() fills the pool and
  // initData sets the count.
  R::Register<GK1011>("GK1011")
      .Base<GkLevel>()
      .Field("txt_num", &GK1011::txt_num)
      .Field("ctn", &GK1011::ctn);
  // Only press and release are listed as methods. The click that starts the car is hooked up by
  // initData.
  R::Register<GK1031>("GK1031")
      .Base<GkLevel>()
      .Field("btn_che", &GK1031::btn_che)
      .Field("img_q1", &GK1031::img_q1)
      .Field("img_q2", &GK1031::img_q2)
      .Field("img_cuo", &GK1031::img_cuo)
      .Method("onDown", &GK1031::onDown)
      .Method("onUp", &GK1031::onUp);
  R::Register<GK1037>("GK1037")
      .Base<GkLevel>()
      .Field("img_che", &GK1037::img_che)
      .Field("btn_time", &GK1037::btn_time)
      .Field("img_cuo", &GK1037::img_cuo);
  // Needs no handler, since Update polls the pointer.
  R::Register<GK1052>("GK1052")
      .Base<GkLevel>()
      .Field("tran_role", &GK1052::tran_role)
      .Field("tran_role2", &GK1052::tran_role2)
      .Field("pos", &GK1052::pos)
      .Field("img_cuo", &GK1052::img_cuo);
  // Names GK1052 as its base, not GkLevel, because its fields are declared there.
  R::Register<GK1053_bu>("GK1053_bu").Base<GK1052>();
  R::Register<GK1057_bu>("GK1057_bu")
      .Base<GkLevel>()
      .Field("tran_jia", &GK1057_bu::tran_jia)
      .Field("img_cuo", &GK1057_bu::img_cuo)
      .Method("startDragYun", &GK1057_bu::startDragYun)
      .Method("endDragYun", &GK1057_bu::endDragYun);
  R::Register<GK1059>("GK1059")
      .Base<GkLevel>()
      .Field("w1", &GK1059::w1)
      .Field("w2", &GK1059::w2)
      .Field("w3", &GK1059::w3)
      .Field("img_cuo", &GK1059::img_cuo)
      .Method("startDragYun", &GK1059::startDragYun)
      .Method("endDragYun", &GK1059::endDragYun);
}

void RegisterContacts() {
  R::Register<GK1021>("GK1021")
      .Base<GkLevel>()
      .Field("btn_ljt", &GK1021::btn_ljt)
      .Field("btn_st", &GK1021::btn_st)
      .Field("btn_mao", &GK1021::btn_mao)
      .Field("img_dian", &GK1021::img_dian)
      .Field("img_enemy", &GK1021::img_enemy)
      .Field("img_hai", &GK1021::img_hai)
      .Method("pengzhuang", &GK1021::pengzhuang)
      .Method("endDragYun", &GK1021::endDragYun);
  // moveDragYun is not listed here: it overrides a GkLevel virtual, while the two listed handlers
  // are declared by the level itself.
  R::Register<GK1032_bu>("GK1032_bu")
      .Base<GkLevel>()
      .Field("guaiAry", &GK1032_bu::guaiAry)
      .Field("img_role", &GK1032_bu::img_role)
      .Field("img_che", &GK1032_bu::img_che)
      .Field("img_cuo", &GK1032_bu::img_cuo)
      .Method("startDragFunc", &GK1032_bu::startDragFunc)
      .Method("endDragFunc", &GK1032_bu::endDragFunc);
  // The order of the nodes in animAry is part of the rules, as the level judges its win by index.
  R::Register<GK1055>("GK1055")
      .Base<GkLevel>()
      .Field("animAry", &GK1055::animAry)
      .Field("btn_reset", &GK1055::btn_reset)
      .Field("img_cuo", &GK1055::img_cuo)
      .Method("startDragYun", &GK1055::startDragYun)
      .Method("endDragYun", &GK1055::endDragYun)
      .Method("pengzhuang", &GK1055::pengzhuang);
  R::Register<GK1060>("GK1060")
      .Base<GkLevel>()
      .Field("img_bing", &GK1060::img_bing)
      .Field("img_gou", &GK1060::img_gou)
      .Field("img_cuo", &GK1060::img_cuo)
      .Method("onClickView", &GK1060::onClickView)
      .Method("pengzhuang", &GK1060::pengzhuang);
}
}  // namespace

void RegisterContactLevels() {
  RegisterRealTime();
  RegisterContacts();
}
