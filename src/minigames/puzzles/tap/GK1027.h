#pragma once

#include "minigames/puzzles/frame/GkLevel.h"

class Button;

// Swipe the page aside: a quick swipe to the left (more than 300 screen units in under half a
// second) turns page tran1 out and page tran2 in; the cat btn_succ waits on page 2.
class GK1027 : public GkLevel {
 public:
  static constexpr float kSwipeUnits = 300;
  static constexpr double kSwipeMillis = 500;
  static constexpr float kPageX = -750;
  static constexpr float kTurnSeconds = 0.3f;
  Node* tran1 = nullptr;
  Node* tran2 = nullptr;
  Button* btn_succ = nullptr;

  void huadongBegin(Node* area);
  void huadongEnd(Node* area);

 protected:
  void checkTemplate() override;
  void initData() override;
  bool WantsUpdate() const override { return true; }
  void Update(float dt) override { millis_ += dt * 1000.0; }

 private:
  double millis_ = 0;  // game time since the level started
  double beginMillis_ = 0;
  float beginX_ = 0;
};
