/*
 * Registers the motion level classes under their string names, with the public members each one
 * uses given as named fields. RegisterMotionLevels runs the shake group and then the tilt group.
 * In each group the shared level class comes first, ahead of the levels that name it as their
 * Base.
 */
#include "minigames/puzzles/motion/MotionLevels.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/motion/ShakeLevels.h"
#include "minigames/puzzles/motion/TiltLevels.h"

namespace {
using R = ComponentRegistry;

void RegisterShakes() {
  R::Register<ShakeLevel>("ShakeLevel").Base<GkLevel>().Field("img_cuo", &ShakeLevel::img_cuo);
  R::Register<GK1025>("GK1025")
      .Base<ShakeLevel>()
      .Field("img_s1", &GK1025::img_s1)
      .Field("img_s2", &GK1025::img_s2);
  R::Register<GK1033>("GK1033")
      .Base<ShakeLevel>()
      .Field("img_qs1", &GK1033::img_qs1)
      .Field("img_qs2", &GK1033::img_qs2)
      .Field("img_gz", &GK1033::img_gz);
  R::Register<GK1044>("GK1044").Base<ShakeLevel>().Field("img_hz", &GK1044::img_hz);
  R::Register<GK1046>("GK1046")
      .Base<ShakeLevel>()
      .Field("img_gui1", &GK1046::img_gui1)
      .Field("img_gui2", &GK1046::img_gui2);
  R::Register<GK1050>("GK1050")
      .Base<ShakeLevel>()
      .Field("img_fz", &GK1050::img_fz)
      .Field("btn_fz", &GK1050::btn_fz);
  // pengzhang is the only method given a name here, next to the fields; it takes the contact
  // reports that decide this level.
  R::Register<GK1065>("GK1065")
      .Base<ShakeLevel>()
      .Field("img_ping", &GK1065::img_ping)
      .Field("img_role", &GK1065::img_role)
      .Field("img_deng", &GK1065::img_deng)
      .Method("pengzhang", &GK1065::pengzhang);
  // GK1077 extends CarouselLevel, not ShakeLevel, so its Base must say so; it carries its own
  // shake handling.
  R::Register<GK1077>("GK1077").Base<CarouselLevel>().Field("img_pic", &GK1077::img_pic);
}

void RegisterTilts() {
  R::Register<TiltLevel>("TiltLevel").Base<GkLevel>().Field("img_cuo", &TiltLevel::img_cuo);
  R::Register<GK1041>("GK1041")
      .Base<TiltLevel>()
      .Field("tran_yan", &GK1041::tran_yan)
      .Field("img_role", &GK1041::img_role);
  R::Register<GK1051>("GK1051").Base<TiltLevel>().Field("tran_num", &GK1051::tran_num);
  // qiuAry is a vector of bodies, where the other fields registered here are single pointers.
  R::Register<GK1061>("GK1061").Base<TiltLevel>().Field("qiuAry", &GK1061::qiuAry);
}
}  // namespace

void RegisterMotionLevels() {
  RegisterShakes();
  RegisterTilts();
}
