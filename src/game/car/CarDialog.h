#pragma once

#include <memory>
#include <vector>

#include "core/state/GameGiftVo.h"
#include "engine/scene/Vector.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class ListView;
class CarRender;

// The delivery car: one row per gift in the car (three at most), each with its countdown. An
// arrived gift is delivered to a free box of the board with a tap; a travelling one at once
// after a rewarded video. Every delivery pulls the next warehouse gift into the car.
class CarDialog : public BaseDialog {
 public:
  static constexpr const char* kCangPath = "prefab/scene/game/dialog#CangDialog";
  static constexpr const char* kCartime = "cartime";
  static constexpr Vector2 kCarRest{9, -10};
  static constexpr float kCarLeave = -800;
  static constexpr float kCarSeconds = 1.0f;

  ListView* scrollView_car = nullptr;
  Node* txt_empty = nullptr;  // "暂无配送" while the car carries nothing
  std::vector<std::shared_ptr<GameGiftVo>> gameGiftVoAry;
  float timeCount = 0;

  void OnClickCang();
  // Re-reads the car and refills the rows.
  void refresh();
  // The row's deliver button: arrived gifts at once, travelling ones by video.
  void Deliver(CarRender* row);
  // Puts `gift` on the board when it is still in the car and a box is free; false otherwise
  // (with "场景中已无位置" when the board is full).
  static bool peisong(const std::shared_ptr<GameGiftVo>& gift);

  // Puts the guide hand away.
  bool mayOpen() override;

 protected:
  void Start() override;
  void initParam() override;
  void Update(float dt) override;
  bool WantsUpdate() const override { return true; }

 private:
  void FillRow(Node* cell, int i);
  void DriveAway(CarRender* row);

  RewardedVideoRequest deliverRequest_;
};
