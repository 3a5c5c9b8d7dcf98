#pragma once

#include <memory>

#include "engine/physics/GravityChange.h"
#include "minigames/puzzles/answer/CarouselLevel.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "minigames/puzzles/motion/MotionInput.h"

class Button;
class Collider;
class Image;
class PhysicsBody;

// Levels solved by shaking the phone: every frame the reading is compared with the last
// one, and a shake (MotionInput::Shaken) makes the level act, once.
class ShakeLevel : public GkLevel {
 public:
  Image* img_cuo = nullptr;

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  void OnDestroy() override { motion_.Stop(); }
  // What the shake does; called once.
  virtual void onShake() = 0;
  // The result image shown and the success notice.
  void win();

  MotionInput motion_;
  bool shaken_ = false;
};

// Both dice turn to six.
class GK1025 : public ShakeLevel {
 public:
  Image* img_s1 = nullptr;
  Image* img_s2 = nullptr;

 protected:
  void onShake() override;
};

// The branch sways and the pigeon flies off the top.
class GK1033 : public ShakeLevel {
 public:
  static constexpr float kFlyY = 1000;
  Node* img_qs1 = nullptr;
  Node* img_qs2 = nullptr;
  Node* img_gz = nullptr;

 protected:
  void initData() override;
  void onShake() override;
};

// The shaken box makes the cat dizzy; then a tap on the box catches it.
class GK1044 : public ShakeLevel {
 public:
  Image* img_hz = nullptr;

 protected:
  void initData() override;
  void onShake() override;
};

// The turtle on its back rolls over.
class GK1046 : public ShakeLevel {
 public:
  Node* img_gui1 = nullptr;
  Node* img_gui2 = nullptr;

 protected:
  void initData() override;
  void onShake() override;
};

// The piggy bank cracks; then a tap on it lets the coins out.
class GK1050 : public ShakeLevel {
 public:
  Image* img_fz = nullptr;
  Button* btn_fz = nullptr;

 protected:
  void initData() override;
  void onShake() override;
};

// The vase on the cupboard falls onto the thief below. The level needs the world's default
// gravity and sets it while it runs; only the vase's contact with the thief counts.
class GK1065 : public ShakeLevel {
 public:
  Node* img_ping = nullptr;
  Image* img_role = nullptr;
  Node* img_deng = nullptr;

  void pengzhang(Collider* other, Node* self, const std::string& kind, Node* otherNode);

 protected:
  void checkTemplate() override;
  void initData() override;
  void onShake() override;

 private:
  std::unique_ptr<GravityChange> gravity_;
};

// A carousel whose right answer, "0", is right only after the egg was shaken to pieces.
class GK1077 : public CarouselLevel {
 public:
  Image* img_pic = nullptr;
  GK1077();

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  void OnDestroy() override { motion_.Stop(); }
  bool isRight() const override { return shaken_ && CarouselLevel::isRight(); }

 private:
  MotionInput motion_;
  bool shaken_ = false;
};
