#pragma once

// The reward popup as a player meets it, on a UiScene: the shipped tables (for skin pictures),
// prompts recorded, ads either skipped (debug) or served by a video held ready, and helpers that
// press the popup's buttons through the test driver.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiScene.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/tools/PromptSink.h"
#include "services/ads/ADTool.h"
#include "services/ads/RewardVideoAd.h"
#include "ui/dialogs/TurntableItemDialog.h"

// A loaded video that only counts how often it was shown; the test plays the SDK's part.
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

class PromptLog final : public PromptSink {
 public:
  void ShowText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class RewardPopupTest : public ::testing::Test {
 public:
  static constexpr const char* kClaim = "TurntableItemDialog/Panel/box/btn_linqu";
  static constexpr const char* kDouble = "TurntableItemDialog/Panel/box/btn_double";

  void SetUp() override {
    scene = std::make_unique<UiScene>();
    EventBus::Instance().clear();
    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    ASSERT_TRUE(gm.configManager->initData());
    PromptSink::Set(&prompts);
    ADTool::Reset();
    GameManager::isDebug = false;
    GameManager::isWXInit = false;
  }
  void TearDown() override {
    PromptSink::Set(nullptr);
    ADTool::Reset();
    GameManager::isDebug = false;
    scene.reset();
    EventBus::Instance().clear();
  }

  GameManager& gm() { return GameManager::Instance(); }
  TurntableItemDialog* Popup() {
    return dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
  }
  TestDriver& Driver() { return scene->Driver(); }

  // A video is loaded and ready to show.
  void HoldVideo() {
    video = std::make_shared<HeldVideo>();
    ADTool::tbAd = video;
    ADTool::rewardVideoAdLoadSuccess = true;
  }
  // The SDK's part once the player has watched the shown video: reward, then close.
  void FinishVideo() {
    auto vo = std::make_shared<BaseEventVo>(ADTool::name);
    vo->valint = ADTool::num;
    EventBus::Instance().post(AppEvent::AD_jl, vo);
    ADTool::isShowAD = false;
  }
  // A reward event as a late or repeated SDK callback would post it.
  static void PostReward(const std::string& placement, int amount) {
    auto vo = std::make_shared<BaseEventVo>(placement);
    vo->valint = amount;
    EventBus::Instance().post(AppEvent::AD_jl, vo);
  }

  // Calls of a list's callbacks, in order ("claim", "double", "close").
  std::shared_ptr<ParamVo> List(std::vector<ChildParamVo> rewards,
                                std::vector<std::string>* calls = nullptr) {
    auto vo = std::make_shared<ParamVo>(std::move(rewards));
    if (calls) {
      vo->action1 = [calls] { calls->push_back("claim"); };
      vo->action2 = [calls] { calls->push_back("double"); };
      vo->closeBackAction = [calls] { calls->push_back("close"); };
    }
    return vo;
  }
  static ChildParamVo Reward(const char* type, int paramInt, int64_t amount) {
    return ChildParamVo::Reward(type, paramInt, amount);
  }

  std::unique_ptr<UiScene> scene;
  PromptLog prompts;
  std::shared_ptr<HeldVideo> video;
};
