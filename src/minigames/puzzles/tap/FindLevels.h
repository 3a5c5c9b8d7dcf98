#pragma once

#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Image;

// Find the one right object in a picture. Wrong choices flash a local cross; the right one
// shows the level's success picture and posts the success notice.

// Wrong choices in btnAry (child marks at opacity 0); the right one is btn_succ.
class GK1001 : public GkLevel {
 public:
  std::vector<Button*> btnAry;
  Button* btn_succ = nullptr;

 protected:
  void checkTemplate() override;
  void initData() override;
};

// Button 0 of btnAry is the right one: it shows img_jian and its own mark.
class GK1004 : public GkLevel {
 public:
  std::vector<Button*> btnAry;
  Image* img_jian = nullptr;

 protected:
  void checkTemplate() override;
  void initData() override;
};

// btn_succ hides in the picture btn_click; a miss shows the cross img_cha where the finger is.
class GK1010 : public GkLevel {
 public:
  static constexpr float kMissSeconds = 0.3f;
  Button* btn_succ = nullptr;
  Button* btn_click = nullptr;
  Image* img_cha = nullptr;

 protected:
  void initData() override;
};

// The faint btn_quan turns opaque white when found.
class GK1020 : public GkLevel {
 public:
  Button* btn_quan = nullptr;

 protected:
  void initData() override;
};

// The blinking light img_shan stops when its switch btn_guan is tapped; img_state turns off.
class GK1013 : public GkLevel {
 public:
  static constexpr float kBlinkSeconds = 0.5f;
  Button* btn_guan = nullptr;
  Image* img_state = nullptr;
  Image* img_shan = nullptr;

 protected:
  void initData() override;
};
