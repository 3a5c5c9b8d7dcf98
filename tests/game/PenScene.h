#pragma once

// Helpers for the pen, pet-info and car tests on a GameScene: opening the dialogs from the
// main view's buttons, reading their list cells, boxes on the board, and a rewarded video held
// ready whose reward the test delivers (as the ad SDK would, any number of times).

#include <memory>
#include <string>

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "engine/ui/ListView.h"
#include "game/board/Box.h"
#include "services/ads/ADTool.h"
#include "services/ads/RewardVideoAd.h"

namespace game_test {

// A loaded video that only counts how often it was shown.
class HeldVideo final : public RewardVideoAd {
 public:
  void SetInteractionListener(std::shared_ptr<RewardAdInteractionListener>) override {}
  void Show() override { ++shows; }
  void Dispose() override {}
  void SetPrice(double) override {}
  void Win(double) override {}
  void Loss(double, const std::string&, const std::string&) override {}
  int shows = 0;
};

// Ads neither skipped nor loaded until a test holds a video ready.
struct AdsByHand {
  AdsByHand() {
    ADTool::Reset();
    GameManager::isDebug = false;
  }
  ~AdsByHand() { ADTool::Reset(); }
  void HoldVideo() {
    video = std::make_shared<HeldVideo>();
    ADTool::tbAd = video;
    ADTool::rewardVideoAdLoadSuccess = true;
    ADTool::isShowAD = false;
  }
  // The SDK's reward notification for `placement` and `amount`.
  static void Reward(const std::string& placement, int amount) {
    auto vo = std::make_shared<BaseEventVo>(placement);
    vo->valint = amount;
    EventBus::Instance().post(AppEvent::AD_jl, vo);
  }
  std::shared_ptr<HeldVideo> video;
};

// The list cell showing item `index` of the list at `listPath`, or null.
inline Node* ListCell(GameScene& scene, const std::string& listPath, int index) {
  Node* list = scene.Driver().Find(listPath);
  auto* view = list ? list->GetComponent<ListView>() : nullptr;
  return view ? view->CellFor(index) : nullptr;
}

inline void TapNode(GameScene& scene, Node* node) {
  ASSERT_NE(node, nullptr);
  scene.Driver().TapAt(scene.Driver().ScreenPositionOf(node));
}

inline void TapBox(GameScene& scene, int slot) {
  scene.Driver().TapAt(scene.Screen(scene.Board().boxAry[slot]->GetNode()->WorldPosition()));
}

// A gift of kind `type` standing in box `slot` of the board.
inline std::shared_ptr<GameGiftVo> GiftInBox(GameScene& scene, int slot, int type = 1) {
  auto gift = std::make_shared<GameGiftVo>();
  gift->giftVo = scene.gm().configManager->GetGiftVoBy(type);
  gift->state = GameGiftVo::kScene;
  scene.gm().gameGiftVoAry.push_back(gift);
  scene.Board().boxAry[slot]->play(gift);
  return gift;
}

// Opens dialogs the way the player does and lets their opening animation and first fill run.
inline void Settle(GameScene& scene) { scene.Seconds(0.5); }

}  // namespace game_test
