#pragma once

#include <cstdint>

#include "minigames/MiniGameDialog.h"

class Text;
class UIEffect;

// The tapping challenge: ten seconds in which a ball rolls across the screen, chased by a
// running figure, and every tap on the ball counts. The gold won is taps² × the gold per
// minute taken at opening / 1200, in exact whole numbers; each opening starts from 0. The tap
// count is the high score. The seconds left count down on screen (txt_time, "10s" … "0s").
class GunDialog : public MiniGameDialog {
 public:
  static constexpr float kRunSeconds = 10;
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kFigureFrom = 481;
  static constexpr float kFigureTo = -405;
  static constexpr float kBallFrom = 425;
  static constexpr float kBallTo = -450;
  static constexpr float kBallTurn = 1800;

  UIEffect* skl_1 = nullptr;  // the chasing figure
  Node* qiu = nullptr;        // the ball
  Text* txt_gold = nullptr;
  Text* txt_click = nullptr;
  Text* txt_high = nullptr;
  Text* txt_time = nullptr;  // the seconds left

  bool isStartMove = false;
  int clickCount = 0;
  int64_t totalGold = 0;
  int64_t goldMinutes = 0;
  float timeLeft = kRunSeconds;  // seconds of the run still to go

  // The gold of `taps` taps at `perMinute` gold a minute, truncated.
  static int64_t GoldFor(int taps, int64_t perMinute);

  // The start button.
  void onClickStart();
  // A tap on the ball.
  void onClickQiu();
  void resetPos();

 protected:
  void Awake() override;
  void initParam() override;
  void disableParam() override;
  void StopPlay() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void qidong();
  void EndRun();
  void ShowTimeLeft();
};
