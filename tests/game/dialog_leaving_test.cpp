// Dialogs as a new player meets them: a quick second tap never lands on a button that is
// still popping open, and every dialog of the game can be left with Escape or its own way out.

#include <filesystem>
#include <set>

#include "PenScene.h"
#include "engine/input/InputEvent.h"
#include "game/pen/PetLanDialog.h"
#include "ui/frame/WindowRegistry.h"

using namespace game_test;

namespace {
constexpr int kEscape = 27;                                        // SDLK_ESCAPE
constexpr const char* kSave = "PetInfoDialog/Panel/box/btn_save";  // "放回宠物栏"

// Keys reach the dialogs as the game's start-up wires them.
void WireKeys(GameScene& scene) {
  scene.Driver().GetApp().SetKeyHandler([](const InputEvent& e) {
    if (e.type == InputEvent::Type::KeyDown) BaseDialog::OnKey(e.key);
  });
}

BaseDialog* DialogNamed(GameScene& scene, const std::string& name) {
  Node* node = scene.Driver().Find(name);
  return node ? node->GetComponent<BaseDialog>() : nullptr;
}
}  // namespace

// A second tap while the pet info pops open, on the nest again or on where 放回宠物栏 is
// drawn at that moment, leaves the pet in its nest; once open, the button works.
TEST(SafeTaps, ADoubleTapOnANestPetNeverMovesIt) {
  struct Case {
    double gap;
    bool onButton;
  };
  for (Case c : {Case{0.1, false}, Case{0.25, false}, Case{0.1, true}, Case{0.2, true}}) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.onButton ? " on the button" : ""));
    GameScene scene;
    scene.Veteran();
    scene.Open();
    scene.PlacePet(0, 1);
    scene.TapNest(0);
    scene.Seconds(c.gap);
    if (c.onButton)
      scene.Driver().Tap(kSave);
    else
      scene.TapNest(0);
    Settle(scene);
    EXPECT_TRUE(scene.Nest(0).HasPet());
    ASSERT_TRUE(scene.Driver().IsVisible(kSave));
    scene.Tap(kSave);
    Settle(scene);
    EXPECT_FALSE(scene.Nest(0).HasPet());
  }
}

// Every dialog template of the game, opened where the game keeps it (the main view's own, or
// created on demand), is left by Escape, or where Escape must not decide for the player, by
// the one way out it offers. None traps the player.
TEST(LeavingDialogs, EveryDialogTemplateCanBeLeft) {
  // Dialogs whose only way out is a choice: Escape leaves them open, this button closes them.
  const std::map<std::string, std::string> choiceOnly = {
      {"TurntableItemDialog", "TurntableItemDialog/Panel/box/btn_linqu"},
      {"YinSDialog", "YinSDialog/Panel/box/btn_ok"},
  };
  const std::set<std::string> miniGames = {"GunDialog", "DadishuDialog", "DiaoyuDialog",
                                           "NaodongDialog"};
  const std::string folder = std::string(PETNEST_ASSETS_DIR) + "/prefab/scene/game/dialog";
  int opened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    GameScene scene;
    scene.Veteran();
    scene.Open();
    WireKeys(scene);
    // The mini-games' and the puzzle's dialogs register with their own layer, not built into
    // this program; tests/minigames/leaving_test.cpp leaves each of them.
    if (miniGames.count(name)) continue;
    BaseDialog* dialog = DialogNamed(scene, name);
    if (!dialog) {
      const std::string path = "prefab/scene/game/dialog#" + name;
      dialog = name == "PetInfoDialog" ? SceneTool::GetTopDialog(path) : SceneTool::GetDialog(path);
    }
    ASSERT_NE(dialog, nullptr);
    dialog->show(std::make_shared<ParamVo>());
    Settle(scene);
    ASSERT_TRUE(dialog->isShow());
    ++opened;

    scene.Driver().Key(kEscape);
    Settle(scene);
    auto way = choiceOnly.find(name);
    if (way != choiceOnly.end()) {
      EXPECT_TRUE(dialog->isShow()) << "Escape chose for the player";
      scene.Tap(way->second);
      Settle(scene);
    }
    EXPECT_FALSE(dialog->isShow());
    EXPECT_FALSE(BaseDialog::isViewAllShow());
  }
  EXPECT_GE(opened, 25);
}

// Escape takes the dialog opened last: the pen-slot offer over the pen closes first, choosing
// neither payment, then the pen. Its ✕ does the same as Escape.
TEST(LeavingDialogs, EscapeClosesTheTopmostOnlyAndTheSlotOfferChoosesNothing) {
  for (bool byCross : {false, true}) {
    SCOPED_TRACE(byCross ? "the cross" : "Escape");
    GameScene scene;
    scene.Veteran();
    scene.Open();
    WireKeys(scene);
    scene.Tap("bottomCtn/btn_2");
    Settle(scene);
    BaseDialog* pen = SceneTool::GetTopDialog("prefab/scene/game/dialog#PetLanDialog");
    ASSERT_TRUE(pen && pen->isShow());

    int paid = 0;
    auto vo = std::make_shared<ParamVo>();
    vo->paramStr = "消耗50钻石或者观看广告开启";
    vo->action1 = [&paid] { ++paid; };
    vo->action2 = [&paid] { ++paid; };
    BaseDialog* offer = SceneTool::GetTopDialog(PetLanDialog::kChoicePath);
    offer->show(vo);
    Settle(scene);
    ASSERT_TRUE(scene.Driver().IsVisible("ZuanGuangDialog/Panel/box/btn_close"));
    if (byCross)
      scene.Tap("ZuanGuangDialog/Panel/box/btn_close");
    else
      scene.Driver().Key(kEscape);
    Settle(scene);
    EXPECT_FALSE(offer->isShow());
    EXPECT_TRUE(pen->isShow());
    EXPECT_EQ(paid, 0);

    scene.Driver().Key(kEscape);
    Settle(scene);
    EXPECT_FALSE(pen->isShow());
  }
}
