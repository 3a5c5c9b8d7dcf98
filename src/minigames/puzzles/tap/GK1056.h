#pragma once

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Image;
class UIEffect;

// Two candy jars: a tap opens a jar (frame 1), a second tap on the same jar pours (frame 2)
// and the candies img_cuo come out. Each jar counts its own taps, up to 2.
class GK1056 : public GkLevel {
 public:
  static constexpr int kPourTaps = 2;
  UIEffect* pzi1 = nullptr;
  UIEffect* pzi2 = nullptr;
  Button* btn_pzi1 = nullptr;
  Button* btn_pzi2 = nullptr;
  Image* img_cuo = nullptr;
  int count1 = 0;
  int count2 = 0;

 protected:
  void checkTemplate() override;
  void initData() override;

 private:
  void onJar(UIEffect* jar, int& count);
};
