/*
 * Lets drops through to onDrop and one win() pass while the bool solved is false; this bool hides
 * GkLevel's signal of that name, which tanGuo() raises.
 */
#include "minigames/puzzles/drag/DragLevel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void DragLevel::initData() {
  solved = false;
  img_cuo->GetNode()->SetActive(false);
  img_cuo->SetAlpha(1);
  setUp();
}

void DragLevel::endDragYun(Node* tran) {
  if (!solved && tran) onDrop(tran);
}

void DragLevel::win() {
  if (solved) return;
  solved = true;
  Tweens::Kill(img_cuo->GetNode());
  img_cuo->GetNode()->SetActive(true);
  img_cuo->SetAlpha(1);
  tanGuo();
}
