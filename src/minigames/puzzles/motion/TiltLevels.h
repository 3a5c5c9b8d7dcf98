#pragma once

#include <memory>
#include <vector>

#include "engine/physics/GravityChange.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "minigames/puzzles/motion/MotionInput.h"

class Image;
class PhysicsBody;

// Levels solved by holding the phone a certain way.
class TiltLevel : public GkLevel {
 public:
  // The reading of a phone held upside down (top edge to the floor).
  static constexpr float kUpsideDown = 0.93f;
  Image* img_cuo = nullptr;

 protected:
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }
  void OnDestroy() override { motion_.Stop(); }
  // Each frame while running, with the latest reading.
  virtual void step(float dt, Vector3 reading) = 0;
  // Stops running, shows the result image and posts the success notice.
  void win();

  MotionInput motion_;
  bool running_ = true;
};

// Upside down, the honey (tran_yan) runs out of the jar: 0.02 of its height a frame, 51
// frames in all.
class GK1041 : public TiltLevel {
 public:
  static constexpr float kStep = 0.02f;
  Node* tran_yan = nullptr;
  Image* img_role = nullptr;

 protected:
  void initData() override;
  void step(float dt, Vector3 reading) override;

 private:
  float scale_ = 1;
};

// The arrow (tran_num) keeps pointing at the sky, five samples a second; held upside down
// it points at the bottom of the screen. Lying flat the reading has no direction, and the
// arrow stays at rest pointing up.
class GK1051 : public TiltLevel {
 public:
  static constexpr float kSampleSeconds = 0.2f;
  static constexpr float kFlat = 0.1f;  // |x| and |y| at most this: lying flat
  Node* tran_num = nullptr;

 protected:
  void initData() override;
  void step(float dt, Vector3 reading) override;

 private:
  float gathered_ = 0;
};

// The world's gravity follows the phone (10 world units per second² per g) while the level
// runs and is put back when it goes; every ball of qiuAry that leaves the view counts once,
// and when all have left the level is solved.
class GK1061 : public TiltLevel {
 public:
  static constexpr float kGravityPerG = 10;
  static constexpr float kViewHalfWidth = 400;
  std::vector<PhysicsBody*> qiuAry;

 protected:
  void checkTemplate() override;
  void initData() override;
  void OnDestroy() override;
  void step(float dt, Vector3 reading) override;

 private:
  std::unique_ptr<GravityChange> gravity_;
  std::vector<bool> out_;
  int left_ = 0;
};
