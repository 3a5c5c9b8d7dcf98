#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "core/tools/ChildParamVo.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Image;
class Text;

// The lucky wheel: ten spins a day, the first free and each further one after a rewarded
// video ("turntable"). A spin draws its segment in advance by weight, turns two or three full
// turns, slows down and stops on the centre of that segment, then pays its prize through the
// reward popup. The draw and the prizes are the game's rules (GameManager); the wheel animates.
// Each spin adds 5 luck; four luck tiers pay a bonus once in the player's life. A spin that has
// started always finishes (it keeps turning while the wheel is closed); a press during a spin is
// refused.
class TurntableDialog : public BaseDialog {
 public:
  static constexpr int kSpinsPerDay = 10;
  static constexpr int kLuckPerSpin = 5;
  static constexpr int kSegments = GameManager::kWheelSegments;
  static constexpr float kSegmentDegrees = 45;
  static constexpr std::array<int, 4> luckAry = {15, 35, 65, 100};
  static constexpr float kStartSpeed = 720;  // degrees a second
  static constexpr int kMaxSlowdown = 500;   // the wheel never turns slower than 220°/s

  Node* pan = nullptr;  // the wheel, turned about the view axis
  Node* gk = nullptr;   // the video badge on the spin button
  Text* txt_start = nullptr;
  Text* txt_num = nullptr;
  Text* txt_luck = nullptr;
  // The tier icons (each with children "ling_1", claimable glow, and "ling_2", claimed mark),
  // bound one by one and kept in img_luckAry.
  Node* img_luck0 = nullptr;
  Node* img_luck1 = nullptr;
  Node* img_luck2 = nullptr;
  Node* img_luck3 = nullptr;
  std::array<Node*, 4> img_luckAry{};

  bool isStart = false;
  float totalAngle = 0;
  float angle = 0;
  int addAngle = 0;
  int itemIndex = -1;

  // The stop angle of `segment` after `turns` full turns.
  static float StopAngle(int segment, int turns) {
    return segment * kSegmentDegrees + kSegmentDegrees / 2 + 360.f * turns;
  }
  // What luck tier `tier` (0-3) pays once, and its name under the tier's icon ("旅行券x10").
  static ChildParamVo LuckPrize(int tier);
  static std::string LuckPrizeLabel(int tier);
  // Starts today's count afresh when the stored day is over; saves then.
  static void ResetDay();

  // The spin button.
  void onStartZhuan();
  // The luck tier button i (0–3).
  void onGetLuckJL(int tier);
  void showNum();

 protected:
  void Awake() override;
  void initParam() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void startTurn();
  void endTurn();
  void resetRotation();

  RewardedVideoRequest spinRequest_;
};
