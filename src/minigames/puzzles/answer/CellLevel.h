#pragma once

#include <string>
#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Text;
class Image;

// Digits or characters placed into a fixed row of answer cells: a key writes its label into
// the first empty cell (nothing once all are full), clear empties every cell, submit wins when
// every cell holds the answer's label at its place. The number of cells is the template's;
// it must match the answer's length. From the keyboard, a digit or letter or a typed character
// that is one of the keys places it, Backspace empties the last filled cell and Enter submits.
class CellLevel : public GkLevel {
 public:
  std::vector<Button*> btnAry;
  std::vector<Text*> txtdaAry;  // the cells, in order
  Image* img_cuo = nullptr;
  Button* btn_ok = nullptr;
  Button* btn_cancel = nullptr;
  std::vector<std::string> txtAry;  // key labels

  void onKey(int j);
  void onOk();
  void onCancel();
  bool onKeyboard(int sdlKey) override;
  bool onTyped(const std::string& text) override;

 protected:
  CellLevel(std::vector<std::string> labels, std::vector<std::string> answer);
  void checkTemplate() override;
  void initData() override;

 private:
  // Backspace: the last filled cell empties.
  void eraseLast();
  std::vector<std::string> answer_;
};

// Three cells named one by one in its template.
class GK1040 : public CellLevel {
 public:
  Text* txt_da1 = nullptr;
  Text* txt_da2 = nullptr;
  Text* txt_da3 = nullptr;
  GK1040();

 protected:
  void checkTemplate() override;
};
class GK1064 : public CellLevel {
 public:
  GK1064();
};
class GK1066 : public CellLevel {
 public:
  GK1066();
};
class GK1067 : public CellLevel {
 public:
  GK1067();
};
class GK1068 : public CellLevel {
 public:
  GK1068();
};
class GK1069 : public CellLevel {
 public:
  GK1069();
};
class GK1070 : public CellLevel {
 public:
  GK1070();
};
