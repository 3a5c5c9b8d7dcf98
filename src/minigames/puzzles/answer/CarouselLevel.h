#pragma once

#include <string>
#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Text;
class Image;

// One value picked from a list with left and right arrows (wrapping at both ends); submit wins
// when the value shown is the answer's. From the keyboard, the arrows turn it, a value's key
// (a digit) or typed character shows that value, and Enter submits.
class CarouselLevel : public GkLevel {
 public:
  Text* txt_da = nullptr;
  Image* img_cuo = nullptr;
  Button* btn_left = nullptr;
  Button* btn_right = nullptr;
  Button* btn_ok = nullptr;
  std::vector<std::string> txtAry;  // the values
  int index = 0;

  void onLeft();
  void onRight();
  void onOk();
  bool onKeyboard(int sdlKey) override;
  bool onTyped(const std::string& text) override;

 protected:
  CarouselLevel(std::vector<std::string> values, int answerIndex,
                std::string tickSprite = "gk/gou");
  void initData() override;
  // A member's own picture change on success, before the tick.
  virtual void showSolvedPicture() {}
  // Whether the value shown now is the answer (a member may ask for more).
  virtual bool isRight() const { return index == answerIndex_; }

 private:
  void showValue();
  // Shows value `j` when the level takes presses now; false when there is no such value.
  bool pick(int j);
  int answerIndex_;
  std::string tickSprite_;
};

// Its submit button is named btn_tj.
class GK1003 : public CarouselLevel {
 public:
  GK1003();
};
class GK1005 : public CarouselLevel {
 public:
  GK1005();
};
class GK1028 : public CarouselLevel {
 public:
  GK1028();
};
// On success the question picture img_pic turns to the picture "da".
class GK1029 : public CarouselLevel {
 public:
  Image* img_pic = nullptr;
  GK1029();

 protected:
  void showSolvedPicture() override;
};
class GK1035 : public CarouselLevel {
 public:
  GK1035();
};
// Its tick is the built-in picture "img/qt/gou".
class GK1054_bu : public CarouselLevel {
 public:
  GK1054_bu();
};
class GK1071 : public CarouselLevel {
 public:
  GK1071();
};
class GK1073 : public CarouselLevel {
 public:
  GK1073();
};
class GK1076 : public CarouselLevel {
 public:
  GK1076();
};
