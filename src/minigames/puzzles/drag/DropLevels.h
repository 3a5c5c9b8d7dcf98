#pragma once

#include <vector>

#include "minigames/puzzles/drag/DragLevel.h"

class Button;

// Drag levels won by one drop (or a few) tested against a target; see docs/puzzles.md for
// each level's object and winning drop.

// Move every cover in btnAry clear of the remembered spot of img_ty; img_succ then smiles.
class GK1002 : public DragLevel {
 public:
  static constexpr float kCoverHalfW = 136.40001f;
  static constexpr float kCoverHalfH = 75.6f;
  std::vector<Node*> btnAry;
  Node* img_ty = nullptr;
  Image* img_succ = nullptr;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  Vector2 spot_;
};

// The arrow moves sideways only; let go far enough to the left (x < −280) and it flies.
class GK1007 : public DragLevel {
 public:
  static constexpr float kShotX = -280;
  Node* btn_arrow = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;
};

// The ball cannot go below the hoop's rim (img_lan.y + 63); drop it within (20, 20) of tran_pos.
class GK1008 : public DragLevel {
 public:
  static constexpr float kRim = 63;
  Node* btn_arrow = nullptr;
  Node* tran_pos = nullptr;
  Node* img_lan = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;
};

// Yellow and blue mixed (within (90, 90) of each other) make green; red is a distractor.
class GK1009 : public DragLevel {
 public:
  static constexpr int kFrontIndex = 5;
  Image* btn_red = nullptr;
  Image* btn_yellow = nullptr;
  Image* btn_blue = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;
};

// Dig the mound img_bao away with the shovel btn_chan, then bring the bone btn_gu to the
// dog's mouth (just right of img_gou).
class GK1018 : public DragLevel {
 public:
  Node* img_bao = nullptr;
  Node* btn_chan = nullptr;
  Node* btn_gu = nullptr;
  Image* img_gou = nullptr;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;
};

// The character 黑 dropped on a white dog (imgAry) turns it black.
class GK1019 : public DragLevel {
 public:
  std::vector<Image*> imgAry;
  Node* txt_black = nullptr;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;
};

// Cheese (btn_gt) put at the mouse hole btn_zt lures the mouse img_haozi out to the cat.
class GK1023 : public DragLevel {
 public:
  Button* btn_mao = nullptr;
  Button* btn_zt = nullptr;
  Node* btn_gt = nullptr;
  Node* img_haozi = nullptr;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;
};

// The diamond btn_zs set on the ring btn_qq completes the gift.
class GK1024 : public DragLevel {
 public:
  static constexpr float kGrowSeconds = 0.5f;
  Node* btn_qq = nullptr;
  Node* btn_zs = nullptr;
  Node* img_xin = nullptr;
  Image* img_boy = nullptr;
  Image* img_girl = nullptr;

 protected:
  void checkTemplate() override;
  void setUp() override;
  void onDrop(Node* tran) override;
};

// The cushion dropped below the cat (y < img_cat.y − 120).
class GK1034 : public DragLevel {
 public:
  Node* img_cat = nullptr;

 protected:
  void onDrop(Node* tran) override;
};

// The goldfish dropped within (55, 45) of the bowl.
class GK1036_bu : public DragLevel {
 public:
  Node* img_wan = nullptr;
  Node* img_gold = nullptr;

 protected:
  void onDrop(Node* tran) override;
};

// The cracked egg img_dan1 taken out of the pan img_gz (clear of it to the left or above).
class GK1042 : public DragLevel {
 public:
  Image* img_dan1 = nullptr;
  Node* img_dan2 = nullptr;
  Node* img_dan3 = nullptr;
  Node* img_gz = nullptr;

 protected:
  void onDrop(Node* tran) override;
};

// The key dropped in the keyhole at the right edge (x > 250, −35 < y < 46).
class GK1047 : public DragLevel {
 protected:
  void onDrop(Node* tran) override;
};

// The first pull on the giraffe's head stretches its neck.
class GK1049 : public DragLevel {
 public:
  Node* img_bozi = nullptr;
  void moveDragYun(Node* tran) override;

 protected:
  void setUp() override;
};

// The hat covers the red button btn_an while it sits on it (its spot (56, 237)).
class GK1074 : public DragLevel {
 public:
  Button* btn_an = nullptr;

 protected:
  void setUp() override;
  void onDrop(Node* tran) override;

 private:
  bool covered_ = true;
};

// The chick img_ji dropped within (80, 80) of the hen img_mu finds its mother; drops on the
// duck, the goose or elsewhere do nothing.
class GK1075_bu : public DragLevel {
 public:
  static constexpr float kMotherBox = 80;
  Node* img_ji = nullptr;
  Node* img_mu = nullptr;
  Node* img_ya = nullptr;
  Node* img_e = nullptr;

 protected:
  void onDrop(Node* tran) override;
};
