/*
 * Puts the tap puzzle classes into ComponentRegistry, each under its class name as a string, with
 * its base class and the members that can be reached by name. RegisterTapLevels is the way in and
 * runs three group functions; no puzzle logic lives here. The strings repeat the C++ names, but
 * the compiler checks just the member pointers, so a renamed member needs its string looked at by
 * hand.
 */
#include "minigames/puzzles/tap/TapLevels.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/tap/FindLevels.h"
#include "minigames/puzzles/tap/GK1012.h"
#include "minigames/puzzles/tap/GK1022.h"
#include "minigames/puzzles/tap/GK1026.h"
#include "minigames/puzzles/tap/GK1027.h"
#include "minigames/puzzles/tap/GK1056.h"
#include "minigames/puzzles/tap/OrderedTapLevel.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/LongTapButton.h"

namespace {
using R = ComponentRegistry;

void RegisterFinds() {
  R::Register<GK1001>("GK1001")
      .Base<GkLevel>()
      .Field("btnAry", &GK1001::btnAry)
      .Field("btn_succ", &GK1001::btn_succ);
  R::Register<GK1004>("GK1004")
      .Base<GkLevel>()
      .Field("btnAry", &GK1004::btnAry)
      .Field("img_jian", &GK1004::img_jian);
  R::Register<GK1010>("GK1010")
      .Base<GkLevel>()
      .Field("btn_succ", &GK1010::btn_succ)
      .Field("btn_click", &GK1010::btn_click)
      .Field("img_cha", &GK1010::img_cha);
  R::Register<GK1020>("GK1020").Base<GkLevel>().Field("btn_quan", &GK1020::btn_quan);
  R::Register<GK1013>("GK1013")
      .Base<GkLevel>()
      .Field("btn_guan", &GK1013::btn_guan)
      .Field("img_state", &GK1013::img_state)
      .Field("img_shan", &GK1013::img_shan);
}

// OrderedTapLevel is registered with the fields its levels share, and the three levels then name
// it as their base instead of GkLevel. The counters index and sucssCount are left out because they
// are running state, not wiring.
void RegisterOrdered() {
  R::Register<OrderedTapLevel>("OrderedTapLevel")
      .Base<GkLevel>()
      .Field("btnAry", &OrderedTapLevel::btnAry)
      .Field("img_cuo", &OrderedTapLevel::img_cuo)
      .Field("btn_ok", &OrderedTapLevel::btn_ok);
  // Lists txt_da alone: btnAry, img_cuo and btn_ok are declared in OrderedTapLevel and registered
  // there.
  R::Register<GK1015>("GK1015").Base<OrderedTapLevel>().Field("txt_da", &GK1015::txt_da);
  R::Register<GK1062>("GK1062").Base<OrderedTapLevel>();
  R::Register<GK1063>("GK1063").Base<OrderedTapLevel>();
}

// These levels derive from GkLevel directly, so each lists its own fields even where a name such
// as img_cuo or btnAry recurs elsewhere.
void RegisterSingles() {
  R::Register<GK1012>("GK1012")
      .Base<GkLevel>()
      .Field("btn_shu", &GK1012::btn_shu)
      .Field("img_shu2", &GK1012::img_shu2)
      .Field("img_hai", &GK1012::img_hai);
  R::Register<GK1056>("GK1056")
      .Base<GkLevel>()
      .Field("pzi1", &GK1056::pzi1)
      .Field("pzi2", &GK1056::pzi2)
      .Field("btn_pzi1", &GK1056::btn_pzi1)
      .Field("btn_pzi2", &GK1056::btn_pzi2)
      .Field("img_cuo", &GK1056::img_cuo);
  // Besides fields, the drag handlers are registered as methods, so they too can be found by name.
  R::Register<GK1026>("GK1026")
      .Base<GkLevel>()
      .Field("btn_big1", &GK1026::btn_big1)
      .Field("btn_big2", &GK1026::btn_big2)
      .Field("btn_sbigAry", &GK1026::btn_sbigAry)
      .Field("img_ax", &GK1026::img_ax)
      .Method("startDragFunc", &GK1026::startDragFunc)
      .Method("moveDragYun", &GK1026::moveDragYun)
      .Method("endDragFunc", &GK1026::endDragFunc);
  R::Register<GK1027>("GK1027")
      .Base<GkLevel>()
      .Field("tran1", &GK1027::tran1)
      .Field("tran2", &GK1027::tran2)
      .Field("btn_succ", &GK1027::btn_succ)
      .Method("huadongBegin", &GK1027::huadongBegin)
      .Method("huadongEnd", &GK1027::huadongEnd);
  R::Register<GK1022>("GK1022")
      .Base<GkLevel>()
      .Field("img_shu", &GK1022::img_shu)
      .Field("img_nai", &GK1022::img_nai)
      .Field("btnAry", &GK1022::btnAry);
}
}  // namespace

void RegisterTapLevels() {
  RegisterFinds();
  RegisterOrdered();
  RegisterSingles();
}
