#pragma once

#include <array>
#include <vector>

#include "minigames/puzzles/drag/DragLevel.h"

class Button;
class FrameEffect;

// Drag levels with more than one step: rubbing, a jigsaw, two deliveries, a race, wiping,
// two targets, a flower for the bees.

// Rubbing: the sponge stays put; the rectangle spanning every pointer position seen while
// dragging grows, and each frame it moves, every dirty cup inside it is rubbed once; 25 rubs
// clean a cup ("beizi"), three clean cups win. The pointer is taken into the cups' parent
// space, so rectangle and cups are compared in one space.
class GK1038 : public DragLevel {
 public:
  static constexpr int kRubs = 25;
  static constexpr int kCups = 3;
  std::vector<Image*> imgAry;
  void moveDragYun(Node* tran) override;

 protected:
  void checkTemplate() override;
  void setUp() override;

 private:
  std::vector<int> left_;
  bool hasRect_ = false;
  Vector2 min_, max_;
  int finished_ = 0;
};

// Jigsaw: each piece starts at its start position and snaps home (and stays) when dropped
// within 40 units of it; the fifth placed piece wins.
class GK1039_bu : public DragLevel {
 public:
  static constexpr float kSnap = 40;
  static constexpr int kToPlace = 5;
  static constexpr std::array<Vector2, 6> kStarts{
      {{-159, 189}, {27, 5}, {156, 184}, {114, -152}, {-144, -22}, {-144, -162}}};
  std::vector<Node*> imgAry;
  void moveDragYun(Node* tran) override;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  std::vector<Vector2> homes_;
  std::vector<bool> placed_;
  int count_ = 0;
};

// Ice (img_bing) and salt (img_yan) both dropped into the soup bowl img_wan.
class GK1043 : public DragLevel {
 public:
  static constexpr float kPourSeconds = 0.5f;
  Image* img_role = nullptr;
  Node* img_bing = nullptr;
  Node* img_yan = nullptr;
  Node* img_wan = nullptr;
  Node* img_q = nullptr;
  FrameEffect* effect_shui = nullptr;
  FrameEffect* effect_yan = nullptr;
  Node* img_shui = nullptr;
  Node* img_yan2 = nullptr;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  void deliver(FrameEffect* effect, Node* pour);
  int delivered_ = 0;
};

// Race: the rocket dropped on the bottom car makes it twice as fast; btn_start races.
class GK1045 : public DragLevel {
 public:
  static constexpr float kFinishX = 250;
  Image* img_che1 = nullptr;
  Image* img_che2 = nullptr;
  Image* img_che3 = nullptr;
  Button* btn_start = nullptr;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  void race();
  void arrived();
  bool changed_ = false;
  bool racing_ = false;
};

// Wiping: each drag move wipes the first remaining spot of imgAry under the cloth (its
// children shown); ten wiped spots win.
class GK1048 : public DragLevel {
 public:
  static constexpr int kSpots = 10;
  std::vector<Node*> imgAry;
  void moveDragYun(Node* tran) override;

 protected:
  void checkTemplate() override;
  void setUp() override;

 private:
  std::vector<bool> wiped_;
  int count_ = 0;
};

// Two picture pieces (tranAry) snapped into holes A and B, either piece in either hole.
class GK1058_bu : public DragLevel {
 public:
  static constexpr Vector2 kTargetA{170, 85};
  static constexpr Vector2 kTargetB{-87, 132};
  static constexpr int kPieces = 2;
  std::vector<Node*> tranAry;
  Button* btn_reset = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  bool trySnap(size_t item, Vector2 target);
  std::vector<Vector2> starts_;
  std::vector<bool> locked_;
  int count_ = 0;
};

// The flower put in the vase draws the bees away from the baby.
class GK1072 : public DragLevel {
 public:
  static constexpr float kBeeSeconds = 1.5f;
  static constexpr Vector2 kFlowerStart{-129, 263};
  Node* img_mm = nullptr;
  Node* img_bb = nullptr;
  Node* img_mm2 = nullptr;
  Node* img_bb2 = nullptr;
  Node* img_c1 = nullptr;
  Node* img_c2 = nullptr;
  Node* img_c3 = nullptr;
  Node* img_fa = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  void showFamily(bool calm);
};
