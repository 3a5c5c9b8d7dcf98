#pragma once

#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Image;

// Tap the tree: it falls across the river (img_shu2) and the child img_hai walks over it.
class GK1012 : public GkLevel {
 public:
  static constexpr float kCrossX = 175;
  static constexpr float kWalkSeconds = 1;
  Button* btn_shu = nullptr;
  Image* img_shu2 = nullptr;
  Node* img_hai = nullptr;

 protected:
  void checkTemplate() override;
  void initData() override;

 private:
  void onShu();
};
