/*
 * Fills a row of answer cells from left to right with the labels of the keys pressed and compares
 * the row with the answer on submit. The cells' own texts are the only record of what was entered:
 * onKey looks for the first empty one, onCancel empties them all and onOk reads them back.
 * Keyboard and typed input click the same buttons, except for erasing one character, which works
 * on the cells directly.
 */
#include "minigames/puzzles/answer/CellLevel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/answer/AnswerKeys.h"
#include "minigames/puzzles/answer/AnswerLabels.h"

CellLevel::CellLevel(std::vector<std::string> labels, std::vector<std::string> answer)
    : txtAry(std::move(labels)), answer_(std::move(answer)) {}

void CellLevel::checkTemplate() {
  checkKeys(btnAry, txtAry);
  if (txtdaAry.size() != answer_.size())
    reportTemplate("has " + std::to_string(txtdaAry.size()) + " cells for an answer of " +
                   std::to_string(answer_.size()));
  for (Text* cell : txtdaAry)
    if (!cell) reportTemplate("an answer cell is empty");
}

void CellLevel::initData() {
  // Clears any text the template left in the cells, which onKey would otherwise take as filled.
  onCancel();
  hideResult(img_cuo);
  for (size_t j = 0; j < btnAry.size(); ++j)
    btnAry[j]->onClick.AddListener(this, [this, j] { onKey(static_cast<int>(j)); });
  btn_ok->onClick.AddListener(this, [this] { onOk(); });
  btn_cancel->onClick.AddListener(this, [this] { onCancel(); });
}

void CellLevel::onKey(int j) {
  if (j < 0 || j >= static_cast<int>(txtAry.size())) return;
  for (Text* cell : txtdaAry) {
    // With every cell filled the loop ends and the key does nothing.
    if (cell->GetText().empty()) {
      cell->SetText(txtAry[static_cast<size_t>(j)]);
      return;
    }
  }
}

void CellLevel::onCancel() {
  for (Text* cell : txtdaAry) cell->SetText("");
}

void CellLevel::onOk() {
  // Unequal sizes fail here, so the loop never reads past the end of answer_.
  bool right = txtdaAry.size() == answer_.size();
  for (size_t i = 0; right && i < txtdaAry.size(); ++i)
    right = txtdaAry[i]->GetText() == answer_[i];
  if (right) {
    showTick(img_cuo);
    tanGuo();
  } else {
    crossFlash(img_cuo);
  }
}

bool CellLevel::onKeyboard(int sdlKey) {
  AnswerActions act;
  act.label = [this](int j) { return TapKey(btnAry, j); };
  act.erase = [this] { eraseLast(); };
  act.submit = [this] { btn_ok->Click(); };
  return UseAnswerKey(sdlKey, txtAry, act);
}

void CellLevel::eraseLast() {
  // The cells are changed directly, not by a click, so the button's state has to be asked here.
  if (!btn_cancel->IsInteractable()) return;
  // With "1", "5" and two empty cells, this clears the "5".
  for (auto cell = txtdaAry.rbegin(); cell != txtdaAry.rend(); ++cell) {
    if (!(*cell)->GetText().empty()) {
      (*cell)->SetText("");
      return;
    }
  }
}

bool CellLevel::onTyped(const std::string& text) {
  return UseTypedText(text, txtAry, [this](int j) { return TapKey(btnAry, j); });
}

GK1040::GK1040() : CellLevel(DigitLabels(), {"9", "9", "9"}) {}

void GK1040::checkTemplate() {
  // The cells come as three separate fields, but the base check and the input code work on
  // txtdaAry, so it is filled first.
  txtdaAry = {txt_da1, txt_da2, txt_da3};
  CellLevel::checkTemplate();
}

GK1064::GK1064() : CellLevel(DigitLabels(), {"1", "5", "1", "5"}) {}
GK1066::GK1066()
    : CellLevel({"不", "排", "寒", "案", "春", "而", "日", "冷", "热", "绝", "站", "栗"},
                {"不", "寒", "而", "栗"}) {}
GK1067::GK1067()
    : CellLevel({"栗", "而", "站", "入", "室", "冷", "日", "春", "狼", "寒", "排", "引"},
                {"引", "狼", "入", "室"}) {}
GK1068::GK1068()
    : CellLevel({"栗", "而", "马", "入", "为", "冷", "鹿", "狼", "引", "指", "寒", "春"},
                {"指", "鹿", "为", "马"}) {}
GK1069::GK1069()
    : CellLevel({"车", "挡", "马", "入", "为", "臂", "鹿", "螳", "引", "狼", "寒", "指"},
                {"螳", "臂", "挡", "车"}) {}
GK1070::GK1070()
    : CellLevel({"裂", "挡", "马", "入", "地", "臂", "崩", "螳", "引", "狼", "山", "指"},
                {"山", "崩", "地", "裂"}) {}
