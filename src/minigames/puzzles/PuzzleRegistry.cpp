/*
 * Fills the component registry for the puzzles: the dialog and the level base class here, then
 * each family of levels through its own function.
 */
#include "minigames/puzzles/PuzzleRegistry.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/answer/AnswerLevels.h"
#include "minigames/puzzles/contact/ContactRegistry.h"
#include "minigames/puzzles/drag/DragLevels.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "minigames/puzzles/frame/NaodongDialog.h"
#include "minigames/puzzles/motion/MotionLevels.h"
#include "minigames/puzzles/tap/TapLevels.h"

void RegisterPuzzleComponents() {
  ComponentRegistry::Register<NaodongDialog>("NaodongDialog")
      .Base<BaseDialog>()
      .Field("gameCtn", &NaodongDialog::gameCtn)
      .Field("txt_title", &NaodongDialog::txt_title)
      .Field("btn_tishi", &NaodongDialog::btn_tishi)
      .Field("btn_close", &NaodongDialog::btn_close)
      .Method("onTishi", &NaodongDialog::onTishi);
  // The pointer is to a virtual method, so a call through it runs a level's own override where
  // there is one, as in GK1060.
  ComponentRegistry::Register<GkLevel>("GkLevel").Method("moveDragYun", &GkLevel::moveDragYun);
  RegisterAnswerLevels();
  RegisterTapLevels();
  RegisterDragLevels();
  RegisterMotionLevels();
  RegisterContactLevels();
}
