#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/GravityChange.h"
#include "minigames/puzzles/frame/GkLevel.h"

class Collider;
class Image;

// Levels that react to contacts between objects (the contact relay BodyTrigger calls
// pengzhuang with the other collider, its own node, the phase and the other collider's
// node) or to a figure dragged among chasers.

// The water bucket (btn_st) let go while touching the robot (img_enemy) shorts it out; the
// trash can and the cat are distractors.
class GK1021 : public GkLevel {
 public:
  static constexpr float kSparkSeconds = 1;
  Node* btn_ljt = nullptr;
  Node* btn_st = nullptr;
  Node* btn_mao = nullptr;
  Image* img_dian = nullptr;
  Image* img_enemy = nullptr;
  Image* img_hai = nullptr;
  void pengzhuang(Collider* other, Node* self, const std::string& kind, Node* otherNode);
  void endDragYun(Node* tran);

 protected:
  void initData() override;

 private:
  bool touching_ = false;
  bool done_ = false;
};

// The figure dragged past the monsters (guaiAry, at most five) to the car.
class GK1032_bu : public GkLevel {
 public:
  static constexpr size_t kMaxMonsters = 5;
  static constexpr float kStepUnits = 1;
  std::vector<Node*> guaiAry;
  Node* img_role = nullptr;
  Node* img_che = nullptr;
  Image* img_cuo = nullptr;
  void startDragFunc(Node* tran);
  void moveDragYun(Node* tran) override;
  void endDragFunc(Node* tran);

 protected:
  void checkTemplate() override;
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void caught();
  bool chasing_ = false;
  bool done_ = false;
  Vector2 roleStart_;
  std::vector<Vector2> starts_;
};

// Four pieces beat each other in a ring (stick beats tiger, bug beats stick, tiger beats
// chicken, chicken beats bug); only touches after a drag has ended count. Win with the
// chicken (animAry[1]) left alone.
class GK1055 : public GkLevel {
 public:
  static constexpr size_t kPieces = 4;
  std::vector<Node*> animAry;
  Node* btn_reset = nullptr;
  void startDragYun(Node* tran);
  void endDragYun(Node* tran);
  void pengzhuang(Collider* other, Node* self, const std::string& kind, Node* otherNode);
  Image* img_cuo = nullptr;

 protected:
  void checkTemplate() override;
  void initData() override;

 private:
  std::vector<Vector2> starts_;
  bool dragging_ = false;
  bool done_ = false;
};

// The biscuit (img_bing) slides along the top and, on a tap of the view, falls; only landing
// on the dog (img_gou) counts, not the walls. A biscuit that leaves the view comes back. The
// level needs the world's default gravity and keeps it while it runs.
class GK1060 : public GkLevel {
 public:
  static constexpr Vector2 kBiscuitStart{3, 411};
  static constexpr Vector2 kDogStart{-7, -286};
  Node* img_bing = nullptr;
  Image* img_gou = nullptr;
  Image* img_cuo = nullptr;
  void moveDragYun(Node* tran) override;
  void onClickView();
  void pengzhuang(Collider* other, Node* self, const std::string& kind, Node* otherNode);

 protected:
  void checkTemplate() override;
  void initData() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  std::unique_ptr<GravityChange> gravity_;
  bool running_ = true;
};
