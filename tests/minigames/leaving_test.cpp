// Leaving the mini-game and puzzle dialogs by keyboard, as the rest of the game's dialogs are
// left (tests/game/dialog_leaving_test.cpp covers those): Escape closes a game between games
// at once; during one it asks first, the game stands still while it asks, the ask's confirm
// closes the game without paying and its cancel, Escape or a tap beside it carries on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "MiniGameFixture.h"
#include "engine/input/InputEvent.h"
#include "engine/resources/FileSource.h"
#include "minigames/fishing/DiaoyuDialog.h"
#include "minigames/puzzles/frame/NaodongDialog.h"
#include "minigames/tapping/GunDialog.h"
#include "minigames/whack/DadishuDialog.h"

namespace {

constexpr int kEscape = 27;  // SDLK_ESCAPE
constexpr const char* kAsk = "AlertDialog/Panel/box/txt_info";
constexpr const char* kAskCancel = "AlertDialog/Panel/box/ctn/btn_cancel";

class LeavingDialogs : public MiniGameTest {
 public:
  void SetUp() override {
    MiniGameTest::SetUp();
    // Keys reach the dialogs as the game's start-up wires them.
    Driver().GetApp().SetKeyHandler([](const InputEvent& e) {
      if (e.type == InputEvent::Type::KeyDown) BaseDialog::OnKey(e.key);
    });
  }
  void Escape() {
    Driver().Key(kEscape);
    scene->Seconds(0.4f);
  }
  bool Asking() { return Driver().IsVisible(kAsk) && Driver().ReadText(kAsk) == kLeavePrompt; }
  static constexpr const char* kLeavePrompt = MiniGameDialog::kLeavePrompt;
};

// A game, and how far it has got: what moves while it runs.
struct GameCase {
  int type;
  const char* start;
  std::function<bool(MiniGameDialog*)> running;
  std::function<float(MiniGameDialog*)> progress;
};

std::vector<GameCase> Games() {
  return {
      {1, "GunDialog/Panel/box/btn_start",
       [](MiniGameDialog* d) { return static_cast<GunDialog*>(d)->isStartMove; },
       [](MiniGameDialog* d) { return static_cast<GunDialog*>(d)->qiu->AnchoredPosition().x; }},
      {2, "DadishuDialog/Panel/box/btn_start",
       [](MiniGameDialog* d) { return static_cast<DadishuDialog*>(d)->isStart; },
       [](MiniGameDialog* d) {
         auto* whack = static_cast<DadishuDialog*>(d);
         return whack->time - whack->secondCount;
       }},
      {3, "DiaoyuDialog/Panel/box/btn_start",
       [](MiniGameDialog* d) { return static_cast<DiaoyuDialog*>(d)->CanReel(); },
       [](MiniGameDialog* d) {
         return static_cast<DiaoyuDialog*>(d)->huakuai->AnchoredPosition().x;
       }},
  };
}

// The dialog templates this program makes (the game's program cannot): each opens, and
// Escape closes it between games, without asking.
TEST_F(LeavingDialogs, EveryMiniGameAndPuzzleTemplateCanBeLeft) {
  const std::string folder = std::string(PETNEST_ASSETS_DIR) + "/prefab/scene/game/dialog/";
  for (const char* name : {"GunDialog", "DadishuDialog", "DiaoyuDialog", "NaodongDialog"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(folder + name + ".json"));
    BaseDialog* dialog = nullptr;
    if (std::string(name) == "NaodongDialog") {
      std::string error;
      ASSERT_TRUE(scene->Sprites().LoadAtlas("gk", DirectorySource(PETNEST_ASSETS_DIR), &error))
          << error;
      dialog = NaodongDialog::Open(1006);
      scene->Seconds(0.4f);
    } else {
      const int type = name[0] == 'G' ? 1 : name[1] == 'a' ? 2 : 3;
      dialog = Open<MiniGameDialog>(type);
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isShow());
    Escape();
    EXPECT_FALSE(dialog->isShow());
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(BaseDialog::isViewAllShow());
  }
}

TEST_F(LeavingDialogs, DuringAGameEscapeAsksAndTheGameWaitsForTheAnswer) {
  for (const GameCase& game : Games()) {
    SCOPED_TRACE(game.type);
    auto* d = Open<MiniGameDialog>(game.type);
    ASSERT_NE(d, nullptr);
    Driver().Tap(game.start);
    ASSERT_TRUE(Until([&] { return game.running(d); }));

    // Asked, the game stands still, however long the player thinks.
    Escape();
    ASSERT_TRUE(Asking());
    float at = game.progress(d);
    scene->Seconds(3);
    EXPECT_EQ(game.progress(d), at) << "the game ran on under the question";
    EXPECT_TRUE(game.running(d));

    // Cancel: the game carries on.
    Driver().Tap(kAskCancel);
    scene->Seconds(0.5f);
    EXPECT_FALSE(Asking());
    EXPECT_NE(game.progress(d), at) << "the game did not carry on";
    EXPECT_TRUE(d->isShow());

    // Escape on the question leaves the question, not the game.
    Escape();
    ASSERT_TRUE(Asking());
    at = game.progress(d);
    Escape();
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(d->isShow());
    EXPECT_NE(game.progress(d), at);

    // Confirmed: the game closes and pays nothing.
    const int64_t zuan = gm().zuan, gold = gm().gold;
    Escape();
    ASSERT_TRUE(Asking());
    EXPECT_TRUE(Driver().Tap(kAlertOk));
    scene->Seconds(0.4f);
    EXPECT_FALSE(d->isShow());
    EXPECT_FALSE(Asking());
    scene->Seconds(12);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(BaseDialog::isViewAllShow());
    EXPECT_EQ(gm().zuan, zuan);
    EXPECT_EQ(gm().gold, gold);
  }
}

}  // namespace
