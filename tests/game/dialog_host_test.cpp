// The main view opens its dialogs by name through one host: every name its buttons use opens
// one dialog, and whether it is shown reads the same everywhere (the dialog, the any-dialog
// and by-name questions, the topmost, where it is parked and whether it is paused).

#include <fstream>
#include <nlohmann/json.hpp>

#include "PenScene.h"
#include "core/events/GameEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "game/achievements/ChengjiuDialog.h"
#include "ui/frame/DialogHost.h"
#include "ui/frame/WindowRegistry.h"

using namespace game_test;

namespace {
// The dialog names the main view's buttons pass to onOpen, read from its template.
std::vector<std::string> ButtonDialogNames() {
  std::ifstream in(std::string(PETNEST_ASSETS_DIR) + "/prefab/scene/GameView.json");
  const nlohmann::json view = nlohmann::json::parse(in);
  std::vector<std::string> names;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("method", "") == "onOpen") names.push_back(node.at("args").at(0));
      for (auto& [key, value] : node.items()) walk(value);
    } else if (node.is_array()) {
      for (auto& value : node) walk(value);
    }
  };
  walk(view);
  return names;
}

int DialogCount() { return static_cast<int>(WindowRegistry::Get().dialogAry.size()); }

// The shown state as every reader sees it, for `dialog` shown or hidden and settled.
void ExpectShownEverywhere(BaseDialog& dialog, bool shown) {
  EXPECT_EQ(dialog.isShow(), shown);
  EXPECT_EQ(BaseDialog::isViewAllShow(), shown);
  EXPECT_EQ(BaseDialog::topmost(), shown ? &dialog : nullptr);
  Node* root = dialog.GetNode();
  const bool parked =
      root->AnchoredPosition() == Vector2{BaseDialog::kParkedPos, BaseDialog::kParkedPos};
  EXPECT_EQ(parked, !shown);
  EXPECT_EQ(dialog.canvasGroup->alpha, shown ? 1.f : 0.f);
  const bool paused = root->GetProcessMode() == ProcessMode::Paused;
  EXPECT_EQ(paused, !shown && !dialog.runWhenHidden);
}

// A scene where every rule before opening lets the dialog open: four nests (the shop), the
// side-bar host (its dialog), a gift balloon in flight, no auto-collect running.
struct OpenScene : GameScene {
  OpenScene() {
    Veteran();
    Open();
    EarnFiveHundredAMinute();
    platform_ = GameManager::platformType;
    GameManager::platformType = GameTool::Douyin;
    View().isFlylibao = 1;
  }
  ~OpenScene() { GameManager::platformType = platform_; }
  std::string platform_;
};
}  // namespace

TEST(DialogHost, EveryButtonNameOpensOneDialogShownTheSameEverywhere) {
  std::vector<std::string> names = ButtonDialogNames();
  ASSERT_GE(names.size(), 11u);
  // The bottom buttons open theirs through the same host.
  for (const char* name :
       {"SanheyiDialog", "PetLanDialog", "CarDialog", "SkinDialog", "ShopDialog"})
    names.push_back(name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    OpenScene scene;
    const int before = DialogCount();
    scene.View().onOpen(name);
    Settle(scene);
    BaseDialog* dialog = BaseDialog::topmost();
    ASSERT_NE(dialog, nullptr) << "did not open";
    EXPECT_EQ(dialog->GetNode()->Name(), name);
    ExpectShownEverywhere(*dialog, true);
    const int made = DialogCount() - before;
    EXPECT_GE(made, 1);

    // Opened again, shown or hidden: the same dialog, nothing new made.
    scene.View().onOpen(name);
    Settle(scene);
    EXPECT_EQ(BaseDialog::topmost(), dialog);
    dialog->hide();
    Settle(scene);
    ExpectShownEverywhere(*dialog, false);
    if (name == "FlylibaoDialog") scene.View().isFlylibao = 1;  // closing lands the balloon
    scene.View().onOpen(name);
    Settle(scene);
    EXPECT_EQ(BaseDialog::topmost(), dialog);
    ExpectShownEverywhere(*dialog, true);
    EXPECT_EQ(DialogCount() - before, made);
    EXPECT_EQ(BaseDialog::isViewNameShow(ChengjiuDialog::NAME), name == "ChengjiuDialog");
  }
}

// The pen opened from the bottom bar and from a nest's event is one dialog.
TEST(DialogHost, ThePenFromTheBottomBarAndFromANestIsOneDialog) {
  OpenScene scene;
  scene.View().onClickBottomBtn(2);
  Settle(scene);
  BaseDialog* fromBar = BaseDialog::topmost();
  ASSERT_NE(fromBar, nullptr);
  fromBar->hide();
  Settle(scene);
  EventBus::Instance().post(GameEvent::open_petlan, std::make_shared<BaseEventVo>(4));
  Settle(scene);
  EXPECT_EQ(BaseDialog::topmost(), fromBar);
  EXPECT_EQ(Chongwuwo::Input().penWoIndex, 4);
}

// A button's template argument reaches the host: the settings button as a player taps it.
TEST(DialogHost, TheSettingsButtonOpensItsDialogByName) {
  OpenScene scene;
  scene.Tap("rightctn/btn_set");
  Settle(scene);
  ASSERT_NE(BaseDialog::topmost(), nullptr);
  EXPECT_EQ(BaseDialog::topmost()->GetNode()->Name(), "SetDialog");
}

// A dialog's own rule keeps it closed, with its prompt; nothing reads as shown and nothing
// made for the opening stays behind (a hidden copy would take the taps meant for another).
TEST(DialogHost, RulesBeforeOpeningKeepTheDialogClosed) {
  struct Case {
    const char* name;
    std::function<void(GameScene&)> arrange;
    const char* prompt;  // null: closed silently
  };
  const Case cases[] = {
      {"ZidongDialog", [](GameScene& s) { s.gm().zidongTime = TimeTool::GetTimeStamp() + 60; },
       "正在执行中"},
      {"CBDialog", [](GameScene&) { GameManager::platformType = "web"; }, nullptr},
      {"FlylibaoDialog", [](GameScene& s) { s.View().isFlylibao = 0; }, nullptr},
      {"NoSuchDialog", [](GameScene&) {}, "敬请期待"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScene scene;
    c.arrange(scene);
    const int before = DialogCount();
    scene.View().onOpen(c.name);
    Settle(scene);
    EXPECT_EQ(DialogCount(), before) << "a refused dialog stays made";
    EXPECT_EQ(BaseDialog::topmost(), nullptr);
    EXPECT_FALSE(BaseDialog::isViewAllShow());
    if (c.prompt) {
      EXPECT_TRUE(scene.Prompted(c.prompt));
    }
  }
}

// With three nests the shop tells how many are missing.
TEST(DialogHost, TheShopCountsTheMissingNests) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Unlock(0);
  scene.Unlock(1);
  ASSERT_LE(scene.gm().GetWoNum(), 3);
  scene.View().onClickBottomBtn(5);
  Settle(scene);
  EXPECT_FALSE(BaseDialog::isViewAllShow());
  EXPECT_TRUE(scene.Prompted("还需解锁" + std::to_string(4 - scene.gm().GetWoNum()) + "个小窝"));
}
