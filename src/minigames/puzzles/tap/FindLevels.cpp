/*
 * Connects the taps of the find-the-object levels. Each initData adds the listeners: a wrong tap
 * flashes a mark and leaves the level open, while the right one shows its picture change and calls
 * tanGuo. No solved flag is kept here; NaodongDialog counts only the first notice of the level on
 * show.
 */
#include "minigames/puzzles/tap/FindLevels.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/widgets/EffectTool.h"

void GK1001::checkTemplate() {
  if (btnAry.empty()) reportTemplate("has no wrong choices in btnAry");
  for (Button* b : btnAry)
    if (!b || !childMark(b->GetNode())) reportTemplate("a wrong choice has no child mark");
  // initData uses this mark without a null test, so a template without it must be reported first.
  if (!childMark(btn_succ->GetNode())) reportTemplate("btn_succ has no child mark");
}

void GK1001::initData() {
  for (Button* b : btnAry) {
    Node* mark = childMark(b->GetNode());
    b->onClick.AddListener(this, [mark] { flashMark(mark); });
  }
  Node* succMark = childMark(btn_succ->GetNode());
  succMark->SetActive(false);
  btn_succ->onClick.AddListener(this, [this, succMark] {
    succMark->SetActive(true);
    tanGuo();
  });
}

void GK1004::checkTemplate() {
  if (btnAry.size() < 2) reportTemplate("needs the right choice and at least one wrong one");
  for (Button* b : btnAry)
    if (!b || !childMark(b->GetNode())) reportTemplate("a choice has no child mark");
}

void GK1004::initData() {
  img_jian->GetNode()->SetActive(false);
  for (size_t j = 0; j < btnAry.size(); ++j) {
    Button* b = btnAry[j];
    Node* mark = childMark(b->GetNode());
    // The order in the template decides the answer: with three buttons, index 0 wins and 1 and 2
    // only flash their marks.
    if (j == 0) {
      b->onClick.AddListener(this, [this, mark] {
        img_jian->GetNode()->SetActive(true);
        showMark(mark);
        tanGuo();
      });
    } else {
      b->onClick.AddListener(this, [mark] { flashMark(mark); });
    }
  }
}

void GK1010::initData() {
  hideResult(img_cha);
  btn_succ->onClick.AddListener(this, [this] {
    // The picture is optional: without an Image on the button the tick is skipped, but the level
    // is still solved.
    if (auto* picture = btn_succ->GetNode()->GetComponent<Image>()) showTick(picture);
    tanGuo();
  });
  btn_click->onClick.AddListener(this, [this] {
    const Vector2 at = pointerWorld();
    Node* cross = img_cha->GetNode();
    // Only x and y follow the pointer; the cross keeps its own z, so its depth does not change.
    cross->SetWorldPosition({at.x, at.y, cross->WorldPosition().z});
    crossFlash(img_cha, kMissSeconds);
  });
}

void GK1020::initData() {
  btn_quan->onClick.AddListener(this, [this] {
    if (auto* picture = btn_quan->GetNode()->GetComponent<Image>())
      picture->SetColor({255, 255, 255, 255});
    tanGuo();
  });
}

void GK1013::initData() {
  EffectTool::ppFade(img_shan, kBlinkSeconds);
  btn_guan->onClick.AddListener(this, [this] {
    if (auto* picture = btn_guan->GetNode()->GetComponent<Image>()) {
      picture->SetColor({255, 255, 255, 255});
      picture->SetSprite("gk/gou");
    }
    img_state->SetSprite("gk/guan");
    // The endless blink from the start is ended before the light is hidden, so that no fade is
    // left working on it.
    Tweens::Kill(img_shan->GetNode());
    img_shan->GetNode()->SetActive(false);
    tanGuo();
  });
}
