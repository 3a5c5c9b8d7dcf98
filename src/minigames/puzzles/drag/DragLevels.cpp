/*
 * Binds the drag levels, and the fields they expose, to names in ComponentRegistry.
 * RegisterDragLevels enters the shared base DragLevel and then two file-local groups of levels,
 * which name it as their Base. The levels bind no methods of their own: endDragYun is bound once
 * on the base and reaches a level's code through the virtual onDrop.
 */
#include "minigames/puzzles/drag/DragLevels.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/puzzles/drag/DragTasks.h"
#include "minigames/puzzles/drag/DropLevels.h"
#include "ui/widgets/FrameEffect.h"

namespace {
using R = ComponentRegistry;

// Entries here list only what a level adds. The result image img_cuo is bound on DragLevel, so it
// is not repeated.
void RegisterDrops() {
  R::Register<GK1002>("GK1002")
      .Base<DragLevel>()
      .Field("btnAry", &GK1002::btnAry)
      .Field("img_ty", &GK1002::img_ty)
      .Field("img_succ", &GK1002::img_succ);
  R::Register<GK1007>("GK1007").Base<DragLevel>().Field("btn_arrow", &GK1007::btn_arrow);
  R::Register<GK1008>("GK1008")
      .Base<DragLevel>()
      .Field("btn_arrow", &GK1008::btn_arrow)
      .Field("tran_pos", &GK1008::tran_pos)
      .Field("img_lan", &GK1008::img_lan);
  R::Register<GK1009>("GK1009")
      .Base<DragLevel>()
      .Field("btn_red", &GK1009::btn_red)
      .Field("btn_yellow", &GK1009::btn_yellow)
      .Field("btn_blue", &GK1009::btn_blue);
  R::Register<GK1018>("GK1018")
      .Base<DragLevel>()
      .Field("img_bao", &GK1018::img_bao)
      .Field("btn_chan", &GK1018::btn_chan)
      .Field("btn_gu", &GK1018::btn_gu)
      .Field("img_gou", &GK1018::img_gou);
  R::Register<GK1019>("GK1019")
      .Base<DragLevel>()
      .Field("imgAry", &GK1019::imgAry)
      .Field("txt_black", &GK1019::txt_black);
  R::Register<GK1023>("GK1023")
      .Base<DragLevel>()
      .Field("btn_mao", &GK1023::btn_mao)
      .Field("btn_zt", &GK1023::btn_zt)
      .Field("btn_gt", &GK1023::btn_gt)
      .Field("img_haozi", &GK1023::img_haozi);
  R::Register<GK1024>("GK1024")
      .Base<DragLevel>()
      .Field("btn_qq", &GK1024::btn_qq)
      .Field("btn_zs", &GK1024::btn_zs)
      .Field("img_xin", &GK1024::img_xin)
      .Field("img_boy", &GK1024::img_boy)
      .Field("img_girl", &GK1024::img_girl);
  R::Register<GK1034>("GK1034").Base<DragLevel>().Field("img_cat", &GK1034::img_cat);
  R::Register<GK1036_bu>("GK1036_bu")
      .Base<DragLevel>()
      .Field("img_wan", &GK1036_bu::img_wan)
      .Field("img_gold", &GK1036_bu::img_gold);
  R::Register<GK1042>("GK1042")
      .Base<DragLevel>()
      .Field("img_dan1", &GK1042::img_dan1)
      .Field("img_dan2", &GK1042::img_dan2)
      .Field("img_dan3", &GK1042::img_dan3)
      .Field("img_gz", &GK1042::img_gz);
  // Binds nothing beyond what DragLevel offers, but still needs its own entry to be known by its
  // class name.
  R::Register<GK1047>("GK1047").Base<DragLevel>();
  R::Register<GK1049>("GK1049").Base<DragLevel>().Field("img_bozi", &GK1049::img_bozi);
  R::Register<GK1074>("GK1074").Base<DragLevel>().Field("btn_an", &GK1074::btn_an);
  R::Register<GK1075_bu>("GK1075_bu")
      .Base<DragLevel>()
      .Field("img_ji", &GK1075_bu::img_ji)
      .Field("img_mu", &GK1075_bu::img_mu)
      .Field("img_ya", &GK1075_bu::img_ya)
      .Field("img_e", &GK1075_bu::img_e);
}

void RegisterTasks() {
  // imgAry holds Image pointers here, because finishing a cup changes its sprite; the lists of the
  // same name in GK1039_bu and GK1048 hold plain nodes.
  R::Register<GK1038>("GK1038").Base<DragLevel>().Field("imgAry", &GK1038::imgAry);
  R::Register<GK1039_bu>("GK1039_bu").Base<DragLevel>().Field("imgAry", &GK1039_bu::imgAry);
  // effect_shui and effect_yan are FrameEffect pointers that the level plays; img_shui and
  // img_yan2 are the nodes moved along with them.
  R::Register<GK1043>("GK1043")
      .Base<DragLevel>()
      .Field("img_role", &GK1043::img_role)
      .Field("img_bing", &GK1043::img_bing)
      .Field("img_yan", &GK1043::img_yan)
      .Field("img_wan", &GK1043::img_wan)
      .Field("img_q", &GK1043::img_q)
      .Field("effect_shui", &GK1043::effect_shui)
      .Field("effect_yan", &GK1043::effect_yan)
      .Field("img_shui", &GK1043::img_shui)
      .Field("img_yan2", &GK1043::img_yan2);
  // btn_start needs no bound method, since GK1045 adds its click listener in setUp.
  R::Register<GK1045>("GK1045")
      .Base<DragLevel>()
      .Field("img_che1", &GK1045::img_che1)
      .Field("img_che2", &GK1045::img_che2)
      .Field("img_che3", &GK1045::img_che3)
      .Field("btn_start", &GK1045::btn_start);
  R::Register<GK1048>("GK1048").Base<DragLevel>().Field("imgAry", &GK1048::imgAry);
  // The order of tranAry does not matter to the solution: the level tries both pieces against both
  // targets.
  R::Register<GK1058_bu>("GK1058_bu")
      .Base<DragLevel>()
      .Field("tranAry", &GK1058_bu::tranAry)
      .Field("btn_reset", &GK1058_bu::btn_reset);
  // The pairs cross over: img_mm is shown together with img_bb2, and img_mm2 together with img_bb.
  // Swapping two of these names would mix the two states.
  R::Register<GK1072>("GK1072")
      .Base<DragLevel>()
      .Field("img_mm", &GK1072::img_mm)
      .Field("img_bb", &GK1072::img_bb)
      .Field("img_mm2", &GK1072::img_mm2)
      .Field("img_bb2", &GK1072::img_bb2)
      .Field("img_c1", &GK1072::img_c1)
      .Field("img_c2", &GK1072::img_c2)
      .Field("img_c3", &GK1072::img_c3)
      .Field("img_fa", &GK1072::img_fa);
}
}  // namespace

void RegisterDragLevels() {
  // Only endDragYun is bound here, as DragLevel declares no other public method; moveDragYun comes
  // from GkLevel.
  R::Register<DragLevel>("DragLevel")
      .Base<GkLevel>()
      .Field("img_cuo", &DragLevel::img_cuo)
      .Method("endDragYun", &DragLevel::endDragYun);
  RegisterDrops();
  RegisterTasks();
}
