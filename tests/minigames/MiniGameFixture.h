#pragma once

// The mini-games as a player meets them: a UiScene with the shipped tables, the mini-game
// entry listening to "open_smallgame", a seeded random source (with an optional fixed value
// for one kind of draw), prompts, analytics, saves and sounds recorded, and the reward popup.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/PromptSink.h"
#include "minigames/MiniGameDialog.h"
#include "minigames/MiniGameEntry.h"
#include "minigames/MinigamesRegistry.h"
#include "services/ads/ADTool.h"
#include "support/CoreRecorders.h"
#include "support/RecordingSaveStore.h"
#include "ui/UiScene.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/SceneTool.h"

// A seeded source whose whole-number draws can be fixed for chosen ranges (the outcome draw of
// a game, the kind of a bite), so a test decides what happens without scripting every draw.
class RiggedRandom final : public RandomSource {
 public:
  explicit RiggedRandom(uint64_t seed) : seeded_(seed) {}
  int64_t Range(int64_t low, int64_t high) override {
    auto found = fixed.find({low, high});
    if (found != fixed.end()) return found->second;
    return seeded_.Range(low, high);
  }
  double Uniform(double low, double high) override { return seeded_.Uniform(low, high); }
  std::map<std::pair<int64_t, int64_t>, int64_t> fixed;  // [low, high) -> value drawn

 private:
  SeededRandom seeded_;
};

// Keeps every text prompt and shows it on the screen as the game does, so a test can read it
// either way.
class ShownPrompts final : public PromptSink {
 public:
  void ShowText(const std::string& text) override {
    texts.push_back(text);
    SceneTool::ShowPromptView(text);
  }
  std::vector<std::string> texts;
};

class MiniGameTest : public ::testing::Test {
 public:
  static constexpr const char* kAlertOk = "AlertDialog/Panel/box/ctn/btn_ok";
  static constexpr const char* kClaim = "TurntableItemDialog/Panel/box/btn_linqu";

  explicit MiniGameTest(bool offscreen = false) : offscreen_(offscreen) {}

  void SetUp() override {
    scene = std::make_unique<UiScene>(offscreen_);
    RegisterMinigamesComponents();
    EventBus::Instance().clear();
    GameManager& gm = GameManager::Instance();
    gm.configManager->setAssetsDir(PETNEST_ASSETS_DIR);
    ASSERT_TRUE(gm.configManager->initData());
    auto recording = std::make_unique<RecordingSaveStore>();
    store = recording.get();
    gm.localManager = std::move(recording);
    gm.oneMap["dy1_desc"] = "1";  // rules pictures already seen
    gm.oneMap["dy3_desc"] = "1";
    PromptSink::Set(&prompts);
    AnalyticsSink::Set(&analytics);
    Random::Set(&random);
    MiniGameDialog::SetSoundHook([this](const std::string& key) { sounds.push_back(key); });
    ADTool::Reset();
    GameManager::isDebug = false;
    scene->canvas->AddComponent<MiniGameEntry>();
  }
  void TearDown() override {
    MiniGameDialog::SetSoundHook(nullptr);
    PromptSink::Set(nullptr);
    AnalyticsSink::Set(nullptr);
    Random::Set(nullptr);
    ADTool::Reset();
    GameManager::isDebug = false;
    GameManager::dadianurl.clear();
    scene.reset();
    EventBus::Instance().clear();
  }

  GameManager& gm() { return GameManager::Instance(); }
  TestDriver& Driver() { return scene->Driver(); }

  // Opens a game the way a travel encounter does, and lets its opening animation end.
  template <class T>
  T* Open(int type) {
    EventBus::Instance().post(GameEvent::open_smallgame, std::make_shared<BaseEventVo>(type));
    scene->Seconds(0.4f);
    const char* path = type == 1   ? MiniGameEntry::kGunPath
                       : type == 2 ? MiniGameEntry::kDadishuPath
                                   : MiniGameEntry::kDiaoyuPath;
    return dynamic_cast<T*>(SceneTool::GetDialog(path));
  }
  TurntableItemDialog* Popup() {
    return dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
  }
  bool PopupShown() { return Popup() && Popup()->isShow(); }
  // The reward list the popup shows now.
  std::vector<ChildParamVo> PopupList() {
    return PopupShown() && Popup()->paramVo ? Popup()->paramVo->childParamVos
                                            : std::vector<ChildParamVo>{};
  }
  static int64_t Amount(const std::vector<ChildParamVo>& list, const std::string& type) {
    int64_t total = 0;
    for (const auto& r : list)
      if (r.type == type) total += r.paramLong;
    return total;
  }
  // Steps frames until `done`, at most `seconds`.
  bool Until(const std::function<bool()>& done, double seconds = 10) {
    return Driver().StepUntil(done, seconds);
  }

  std::unique_ptr<UiScene> scene;
  RecordingSaveStore* store = nullptr;
  ShownPrompts prompts;
  RecordingAnalytics analytics;
  RiggedRandom random{20261224};
  std::vector<std::string> sounds;

 private:
  bool offscreen_;
};
