#pragma once

#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Image;
class Text;

// Tap objects in the right order, then submit. The order is btnAry's: each tap marks its
// button with its tap number ("x1", "x2", …) and can't be repeated; sucssCount counts the
// buttons tapped in btnAry order from the first. Submit wins when every button of btnAry was
// tapped in order; otherwise the cross flashes and, when it has faded, the marks clear. Either
// way the count starts again.
class OrderedTapLevel : public GkLevel {
 public:
  std::vector<Button*> btnAry;
  Image* img_cuo = nullptr;
  Button* btn_ok = nullptr;
  int index = 1;
  int sucssCount = 0;

  void onTap(int j);
  void onOk();

 protected:
  void checkTemplate() override;
  void initData() override;
  // A member's own reset when the marks clear after a wrong answer.
  virtual void onMarksCleared() {}

 private:
  void clearMarks();
};

// Each tap first empties the number line txt_da; it comes back with the marks.
class GK1015 : public OrderedTapLevel {
 public:
  static constexpr const char* kNumbers = "2,33,5,843,4,98,23";
  Text* txt_da = nullptr;

 protected:
  void initData() override;
  void onMarksCleared() override;
};
class GK1062 : public OrderedTapLevel {};
class GK1063 : public OrderedTapLevel {};
