#pragma once

#include <functional>
#include <string>

#include "ui/frame/BaseRender.h"

class UIEffect;

// One hole of whack-a-mole. A target ("dishu" a mole, "deng" a lamp, "zha" a bomb) rises,
// stays up for a while and goes down again; only a target that is fully up can be hit. A mole
// scores +10 (one with a bubble needs two hits), a lamp −5, and a bomb ends the game when its
// explosion has played (the score callback gets kGameOver). A target scores once.
class DadishuRender : public BaseRender {
 public:
  static constexpr int kGameOver = -999;
  static constexpr float kDownY = -45;
  static constexpr float kUpY = 51;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr int kIdle = 0;
  static constexpr int kRising = 1;
  static constexpr int kUp = 2;

  Node* tran_dishu = nullptr;
  Node* tran_dishu2 = nullptr;
  UIEffect* tran_qipao = nullptr;
  Node* tran_zha = nullptr;
  Node* tran_xing = nullptr;
  Node* tran_cui = nullptr;
  UIEffect* tran_deng = nullptr;
  UIEffect* xxEffect = nullptr;
  UIEffect* bzEffect = nullptr;

  std::string type;
  int moveing = kIdle;
  float time = 0;  // seconds left up
  bool hasQP = false;
  float clickCount = 0;
  std::function<void(int)> onScoreUpdateFunc;

  // Raises a target; ignored while the hole is busy.
  void move(const std::string& targetType, bool withBubble);
  // The hole's tap.
  void onClickDishu();
  // Everything down and still; the hammer and stars hidden.
  void initView();

 protected:
  void Awake() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  Node* Target() const;
  void Rise(Node* node, bool last);
  void GoDown();
  bool goingDown_ = false;
  bool swinging_ = false;
};
