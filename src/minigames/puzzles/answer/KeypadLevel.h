#pragma once

#include <string>
#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Text;
class Image;

// A number typed on a digit keypad: key j appends digit j to the answer text (no length
// limit), clear empties it, submit compares it with the answers as text. A wrong answer
// flashes the cross and leaves the typed text for correcting. From the keyboard, digits type,
// Backspace takes the last digit back and Enter submits.
class KeypadLevel : public GkLevel {
 public:
  std::vector<Button*> btnAry;
  Text* txt_da = nullptr;
  Image* img_cuo = nullptr;
  Button* btn_ok = nullptr;
  Button* btn_cancel = nullptr;
  std::vector<std::string> txtAry;  // key labels: "0" … "9"

  void onKey(int j);
  void onOk();
  void onCancel();
  bool onKeyboard(int sdlKey) override;

 protected:
  explicit KeypadLevel(std::vector<std::string> answers);
  void checkTemplate() override;
  void initData() override;

 private:
  std::vector<std::string> answers_;
};

// The members: each accepts the answers named in its constructor.
class GK1006 : public KeypadLevel {
 public:
  GK1006() : KeypadLevel({"36"}) {}
};
class GK1014 : public KeypadLevel {
 public:
  GK1014() : KeypadLevel({"1", "16"}) {}
};
class GK1016 : public KeypadLevel {
 public:
  GK1016() : KeypadLevel({"12"}) {}
};
class GK1017 : public KeypadLevel {
 public:
  GK1017() : KeypadLevel({"90"}) {}
};
class GK1030 : public KeypadLevel {
 public:
  GK1030() : KeypadLevel({"64"}) {}
};
