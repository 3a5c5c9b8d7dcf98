#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "minigames/puzzles/frame/GkLevel.h"

class Button;
class Image;
class Niu;
class Text;

// Levels that run against the clock: catching cows, holding a bridge, stopping a countdown,
// pressing a walker, turning a frame, holding a launch.

// Cows fall and rise, two a second, from a pool of "Niu" items (prefab/gk#Niu); a falling cow
// caught counts down, a rising one up, and the level ends when the count reaches 0.
class GK1011 : public GkLevel {
 public:
  static constexpr int kTarget = 5;
  static constexpr float kLaunchSeconds = 1;
  static constexpr float kMoveSeconds = 5;
  static constexpr const char* kCowKey = "prefab/gk#Niu";
  Text* txt_num = nullptr;
  Node* ctn = nullptr;
  std::vector<Niu*> niuAry;
  int num = kTarget;

 protected:
  void checkTemplate() override;
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void launch();
  void onCow(Niu* cow);
  void showCount();
  float timer_ = 0;
  bool running_ = true;
};

// The bridge halves tip up unless held (onDown / onUp) while the car crosses −130..130.
class GK1031 : public GkLevel {
 public:
  static constexpr Vector2 kStart{-235, 121};
  Button* btn_che = nullptr;
  Node* img_q1 = nullptr;
  Node* img_q2 = nullptr;
  Image* img_cuo = nullptr;
  void onDown();
  void onUp();

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void fail();
  bool holding_ = false;
  bool running_ = false;
  bool checking_ = false;
  Tween drive_;
};

// The countdown (btn_time, 3 s) ends before the car's 5 s drive, unless it is stopped first.
class GK1037 : public GkLevel {
 public:
  static constexpr int kSeconds = 3;
  static constexpr Vector2 kCarStart{-277, -8};
  Button* img_che = nullptr;
  Button* btn_time = nullptr;
  Image* img_cuo = nullptr;
  int mtime = kSeconds;

 protected:
  void checkTemplate() override;
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  Text* clockText() const;
  void showTime();
  void reset();
  bool stopped_ = false;
  bool started_ = false;
  float timer_ = 0;
  Tween drive_;
};

// A walker goes back and forth; one finger (or a held mouse button) on its path catches it.
// A second finger suspends the test.
class GK1052 : public GkLevel {
 public:
  static constexpr float kWalk = 900;
  static constexpr float kWalkSeconds = 3;
  static constexpr float kCatch = 140;
  Node* tran_role = nullptr;
  Node* tran_role2 = nullptr;
  Node* pos = nullptr;
  Image* img_cuo = nullptr;

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void walk(float direction);
  bool running_ = true;
};

// The thief on the street: the same level.
class GK1053_bu : public GK1052 {};

// The crooked picture (tran_jia) turns with the pointer's vertical movement while pressed;
// released within 5° of a multiple of 45° it hangs straight.
class GK1057_bu : public GkLevel {
 public:
  Node* tran_jia = nullptr;
  Image* img_cuo = nullptr;
  void startDragYun(Node* tran);
  void endDragYun(Node* tran);

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  bool turning_ = false;
  Vector2 last_;
};

// Held for 3 s without letting go, the rocket takes off.
class GK1059 : public GkLevel {
 public:
  static constexpr float kHoldSeconds = 3;
  static constexpr float kFlyY = 350;
  Node* w1 = nullptr;
  Node* w2 = nullptr;
  Node* w3 = nullptr;
  Image* img_cuo = nullptr;
  void startDragYun(Node* tran);
  void endDragYun(Node* tran);

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  bool holding_ = false;
  bool running_ = true;
  float left_ = kHoldSeconds;
};
