/*
 * Registers the levels answered by typing, by filling cells or by turning a carousel. Each family
 * registers its base class with the shared fields, and each level then names that base, adding
 * entries just for what it has of its own. The quoted names are the ones templates use, so they
 * can differ from the C++ member names.
 */
#include "minigames/puzzles/answer/AnswerLevels.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/answer/CarouselLevel.h"
#include "minigames/puzzles/answer/CellLevel.h"
#include "minigames/puzzles/answer/KeypadLevel.h"

namespace {
using R = ComponentRegistry;

void RegisterKeypads() {
  // The order of btnAry carries meaning: the button at position j becomes key j and types the
  // digit j.
  R::Register<KeypadLevel>("KeypadLevel")
      .Base<GkLevel>()
      .Field("btnAry", &KeypadLevel::btnAry)
      .Field("txt_da", &KeypadLevel::txt_da)
      .Field("img_cuo", &KeypadLevel::img_cuo)
      .Field("btn_ok", &KeypadLevel::btn_ok)
      .Field("btn_cancel", &KeypadLevel::btn_cancel);
  // The keypad levels differ in their accepted answers alone, which their constructors hold, so
  // they add no fields.
  R::Register<GK1006>("GK1006").Base<KeypadLevel>();
  R::Register<GK1014>("GK1014").Base<KeypadLevel>();
  R::Register<GK1016>("GK1016").Base<KeypadLevel>();
  R::Register<GK1017>("GK1017").Base<KeypadLevel>();
  R::Register<GK1030>("GK1030").Base<KeypadLevel>();
}

void RegisterCells() {
  R::Register<CellLevel>("CellLevel")
      .Base<GkLevel>()
      .Field("btnAry", &CellLevel::btnAry)
      .Field("txtdaAry", &CellLevel::txtdaAry)
      .Field("img_cuo", &CellLevel::img_cuo)
      .Field("btn_ok", &CellLevel::btn_ok)
      .Field("btn_cancel", &CellLevel::btn_cancel);
  // This level lists its cells as three separate fields; its checkTemplate gathers them into
  // txtdaAry, replacing whatever that inherited field held.
  R::Register<GK1040>("GK1040")
      .Base<CellLevel>()
      .Field("txt_da1", &GK1040::txt_da1)
      .Field("txt_da2", &GK1040::txt_da2)
      .Field("txt_da3", &GK1040::txt_da3);
  R::Register<GK1064>("GK1064").Base<CellLevel>();
  R::Register<GK1066>("GK1066").Base<CellLevel>();
  R::Register<GK1067>("GK1067").Base<CellLevel>();
  R::Register<GK1068>("GK1068").Base<CellLevel>();
  R::Register<GK1069>("GK1069").Base<CellLevel>();
  R::Register<GK1070>("GK1070").Base<CellLevel>();
}

void RegisterCarousels() {
  R::Register<CarouselLevel>("CarouselLevel")
      .Base<GkLevel>()
      .Field("txt_da", &CarouselLevel::txt_da)
      .Field("img_cuo", &CarouselLevel::img_cuo)
      .Field("btn_left", &CarouselLevel::btn_left)
      .Field("btn_right", &CarouselLevel::btn_right)
      .Field("btn_ok", &CarouselLevel::btn_ok);
  // Here btn_tj is a second name for the inherited btn_ok. Both names fill the same member, so
  // CarouselLevel attaches its submit handler without knowing about the difference.
  R::Register<GK1003>("GK1003").Base<CarouselLevel>().Field("btn_tj", &GK1003::btn_ok);
  R::Register<GK1005>("GK1005").Base<CarouselLevel>();
  R::Register<GK1028>("GK1028").Base<CarouselLevel>();
  R::Register<GK1029>("GK1029").Base<CarouselLevel>().Field("img_pic", &GK1029::img_pic);
  R::Register<GK1035>("GK1035").Base<CarouselLevel>();
  R::Register<GK1054_bu>("GK1054_bu").Base<CarouselLevel>();
  R::Register<GK1071>("GK1071").Base<CarouselLevel>();
  R::Register<GK1073>("GK1073").Base<CarouselLevel>();
  R::Register<GK1076>("GK1076").Base<CarouselLevel>();
}
}  // namespace

void RegisterAnswerLevels() {
  RegisterKeypads();
  RegisterCells();
  RegisterCarousels();
}
