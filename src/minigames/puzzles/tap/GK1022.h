#pragma once

#include <vector>

#include "minigames/puzzles/frame/GkLevel.h"

class LongTapButton;

// Steer the rabbit img_shu to the carrot img_nai with four arrows (0 down, 1 left, 2 right,
// 3 up), a step of 10 per tap and per repeat of a held press. Reaching the carrot shows the
// rabbit's mark and posts the success notice once.
class GK1022 : public GkLevel {
 public:
  static constexpr float kReach = 25;
  Node* img_shu = nullptr;
  Node* img_nai = nullptr;
  std::vector<LongTapButton*> btnAry;
  float sp = 10;

  void step(int direction);

 protected:
  void checkTemplate() override;
  void initData() override;
};
