/*
 * Treats the text shown in txt_da as the whole state of the typed number. The keypad buttons and
 * the keyboard both edit that string, and onOk looks it up among answers_ to choose between the
 * win and the cross.
 */
#include "minigames/puzzles/answer/KeypadLevel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/answer/AnswerKeys.h"
#include "minigames/puzzles/answer/AnswerLabels.h"

KeypadLevel::KeypadLevel(std::vector<std::string> answers)
    : txtAry(DigitLabels()), answers_(std::move(answers)) {}

void KeypadLevel::checkTemplate() { checkKeys(btnAry, txtAry); }

void KeypadLevel::initData() {
  txt_da->SetText("");
  hideResult(img_cuo);
  for (size_t j = 0; j < btnAry.size(); ++j)
    btnAry[j]->onClick.AddListener(this, [this, j] { onKey(static_cast<int>(j)); });
  btn_ok->onClick.AddListener(this, [this] { onOk(); });
  btn_cancel->onClick.AddListener(this, [this] { onCancel(); });
}

void KeypadLevel::onKey(int j) {
  if (j < 0 || j >= static_cast<int>(txtAry.size())) return;
  txt_da->SetText(txt_da->GetText() + txtAry[static_cast<size_t>(j)]);
}

void KeypadLevel::onCancel() { txt_da->SetText(""); }

void KeypadLevel::onOk() {
  const std::string typed = txt_da->GetText();
  // The strings must be equal in full: where "36" is the answer, "036" and an empty text are both
  // wrong.
  if (std::find(answers_.begin(), answers_.end(), typed) != answers_.end()) {
    showTick(img_cuo);
    tanGuo();
  } else {
    crossFlash(img_cuo);
  }
}

bool KeypadLevel::onKeyboard(int sdlKey) {
  AnswerActions act;
  act.label = [this](int j) { return TapKey(btnAry, j); };
  act.erase = [this] {
    // Erasing edits the text directly instead of clicking a button, so this check is what stops it
    // while btn_cancel is disabled.
    if (btn_cancel->IsInteractable()) txt_da->SetText(DropLastCharacter(txt_da->GetText()));
  };
  act.submit = [this] { btn_ok->Click(); };
  return UseAnswerKey(sdlKey, txtAry, act);
}
