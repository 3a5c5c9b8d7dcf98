/*
 * Shows one value of a list at a time and checks it on submit. Buttons, arrow keys and direct
 * picks all change index and then redraw through showValue; onOk compares index with the answer's
 * position and either shows the tick and calls tanGuo or flashes the cross. The GK classes supply
 * the list, the answer and, for some, a picture.
 */
#include "minigames/puzzles/answer/CarouselLevel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/answer/AnswerKeys.h"
#include "minigames/puzzles/answer/AnswerLabels.h"

CarouselLevel::CarouselLevel(std::vector<std::string> values, int answerIndex,
                             std::string tickSprite)
    : txtAry(std::move(values)), answerIndex_(answerIndex), tickSprite_(std::move(tickSprite)) {}

void CarouselLevel::initData() {
  hideResult(img_cuo);
  index = 0;
  showValue();
  btn_left->onClick.AddListener(this, [this] { onLeft(); });
  btn_right->onClick.AddListener(this, [this] { onRight(); });
  btn_ok->onClick.AddListener(this, [this] { onOk(); });
}

void CarouselLevel::showValue() {
  if (index >= 0 && index < static_cast<int>(txtAry.size()))
    txt_da->SetText(txtAry[static_cast<size_t>(index)]);
}

void CarouselLevel::onLeft() {
  const int n = static_cast<int>(txtAry.size());
  // Without this an empty list would set index to -1.
  if (n == 0) return;
  index = index == 0 ? n - 1 : index - 1;
  showValue();
}

void CarouselLevel::onRight() {
  const int n = static_cast<int>(txtAry.size());
  if (n == 0) return;
  index = index == n - 1 ? 0 : index + 1;
  showValue();
}

void CarouselLevel::onOk() {
  if (isRight()) {
    showSolvedPicture();
    showTick(img_cuo, tickSprite_);
    tanGuo();
  } else {
    crossFlash(img_cuo);
  }
}

bool CarouselLevel::pick(int j) {
  if (j < 0 || j >= static_cast<int>(txtAry.size())) return false;
  if (btn_ok->IsInteractable()) {  // as a tap: not while the dialog opens
    index = j;
    showValue();
  }
  // True even when the button takes no presses: the key names a value here, so it counts as used.
  return true;
}

bool CarouselLevel::onKeyboard(int sdlKey) {
  AnswerActions act;
  act.label = [this](int j) { return pick(j); };
  act.submit = [this] { btn_ok->Click(); };
  act.previous = [this] { btn_left->Click(); };
  act.next = [this] { btn_right->Click(); };
  // act.erase stays empty, so Backspace and Delete come back as unused.
  return UseAnswerKey(sdlKey, txtAry, act);
}

bool CarouselLevel::onTyped(const std::string& text) {
  return UseTypedText(text, txtAry, [this](int j) { return pick(j); });
}

GK1003::GK1003() : CarouselLevel({"红", "黑"}, 1) {}
// The second argument is a position, not a value: in this list from 1 to 9, position 8 is "9"; in
// DigitLabels() it is "8".
GK1005::GK1005() : CarouselLevel(DigitLabels(1, 9), 8) {}
GK1028::GK1028() : CarouselLevel(DigitLabels(), 0) {}
GK1029::GK1029() : CarouselLevel(DigitLabels(), 8) {}
GK1035::GK1035() : CarouselLevel(DigitLabels(), 4) {}
GK1054_bu::GK1054_bu() : CarouselLevel(DigitLabels(), 2, "img/qt/gou") {}
GK1071::GK1071() : CarouselLevel(DigitLabels(), 4) {}
GK1073::GK1073() : CarouselLevel(DigitLabels(), 7) {}
GK1076::GK1076() : CarouselLevel(DigitLabels(), 4) {}

void GK1029::showSolvedPicture() { img_pic->SetSprite("gk/da"); }
