// The board as a finger meets it: dragging the strip within the open regions, taps that are
// not taps after a drag, holding to carry a pet, placing and swapping, buying nests and
// opening regions.

#include <SDL_keycode.h>

#include "GameScene.h"
#include "core/events/GameEvent.h"
#include "game/board/Box.h"
#include "game/events/ShowMoveEventVo.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/Effect.h"

using namespace game_test;

namespace {
// Pixels per world unit on the 750 × 1334 test screen.
constexpr float kPpu = 100;
}  // namespace

// The strip stops at the clamps of the open regions, whichever way it is moved.
TEST(BoardStrip, DraggingStopsAtTheClampsOfTheOpenRegions) {
  struct Case {
    int woSuoIndex;
    float low, high;
  } cases[] = {{0, -1, 1}, {1, -1, 8.3f}, {2, -7.5f, 8.3f}};
  for (const Case& c : cases) {
    GameScene scene;
    scene.Veteran();
    scene.gm().woSuoIndex = c.woSuoIndex;
    scene.Open();
    const Vector2 from = scene.NestScreen(4);
    scene.Driver().DragBetween(from, from + Vector2(15 * kPpu, 0), 12);
    EXPECT_NEAR(scene.Board().StripX(), c.high, 1e-4) << "regions " << c.woSuoIndex + 1;
    scene.Driver().DragBetween(from, from - Vector2(30 * kPpu, 0), 12);
    EXPECT_NEAR(scene.Board().StripX(), c.low, 1e-4) << "regions " << c.woSuoIndex + 1;
  }
}

// On the desktop the wheel and the arrow keys move the strip too, within the same clamps.
TEST(BoardStrip, WheelAndArrowKeysMoveTheStrip) {
  GameScene scene;
  scene.Veteran();
  scene.gm().woSuoIndex = 2;
  scene.Open();
  scene.Driver().Wheel(scene.NestScreen(4), 2);
  EXPECT_NEAR(scene.Board().StripX(), 2 * Chongwuwo::kWheelStep, 1e-4);
  Chongwuwo::OnKey(SDLK_RIGHT);
  EXPECT_NEAR(scene.Board().StripX(), 2 * Chongwuwo::kWheelStep - Chongwuwo::kKeyStep, 1e-4);
  for (int i = 0; i < 20; ++i) Chongwuwo::OnKey(SDLK_RIGHT);
  EXPECT_NEAR(scene.Board().StripX(), -7.5f, 1e-4);
}

// A release after a drag never taps, even over a nest.
TEST(BoardInput, AReleaseAfterADragNeverTaps) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Unlock(2);
  EventLog pen(GameEvent::open_petlan);
  const Vector2 at = scene.NestScreen(2);
  scene.Driver().PressAt(at);
  scene.Driver().MoveTo(at + Vector2(40, 0));
  scene.Driver().MoveTo(at);
  scene.Driver().ReleaseAt(at);
  EXPECT_EQ(pen.Count(), 0);
  scene.TapNest(2);  // a plain tap does open the pen for the empty nest
  ASSERT_EQ(pen.Count(), 1);
  EXPECT_EQ(pen.payloads[0], 2);
}

// Holding a nest for 0.5 s lifts its pet even while the finger drags the strip; the release
// then does not tap.
TEST(BoardInput, HoldingLiftsThePetEvenWhileDragging) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.PlacePet(5, 1);
  EventLog info(GameEvent::show_petinfo);
  const Vector2 at = scene.NestScreen(5);
  scene.Driver().PressAt(at);
  for (int i = 1; i <= 20; ++i) scene.Driver().MoveTo(at + Vector2(2.f * i, 0));
  EXPECT_TRUE(scene.View().IsMoveMode());
  EXPECT_EQ(scene.Board().GetSelectWo(), &scene.Nest(5));
  EXPECT_FALSE(scene.Nest(5).effect_pet->GetNode()->ActiveSelf());  // lifted
  EXPECT_TRUE(scene.Driver().IsVisible("piao_pet/res"));
  scene.Driver().ReleaseAt(at + Vector2(40, 0));
  EXPECT_EQ(info.Count(), 0);
  EXPECT_TRUE(scene.View().IsMoveMode());
}

// While a pet is carried a second long press lifts nothing: the carried pet stays the one
// shown, and the release places it like a tap.
TEST(BoardInput, ASecondLongPressWhileCarryingIsIgnored) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.PlacePet(0, 1);
  auto other = scene.PlacePet(1, 2);
  scene.Unlock(2);
  EventLog lifted(GameEvent::show_move);
  const Vector2 first = scene.NestScreen(0);
  scene.Driver().PressAt(first);
  scene.Seconds(0.6);
  scene.Driver().ReleaseAt(first);
  ASSERT_EQ(lifted.Count(), 1);
  const Vector2 second = scene.NestScreen(1);
  scene.Driver().PressAt(second);
  scene.Seconds(0.6);
  EXPECT_EQ(lifted.Count(), 1);
  EXPECT_EQ(scene.Board().GetSelectWo(), &scene.Nest(0));
  scene.Driver().ReleaseAt(second);  // places: the two pets swap
  EXPECT_FALSE(scene.View().IsMoveMode());
  EXPECT_EQ(scene.Nest(0).gameWoVo->gamePetVo, other);
  EXPECT_TRUE(scene.Nest(0).effect_pet->GetNode()->ActiveSelf());
  EXPECT_TRUE(scene.Nest(1).effect_pet->GetNode()->ActiveSelf());
}

// Swapping two pets of one species between nests is allowed; placing a second one of that
// species from a box is refused with its prompt, and move mode stays on.
TEST(BoardPlacing, SameSpeciesSwapsButASecondFromABoxIsRefused) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  auto a = scene.PlacePet(0, 1);
  auto b = scene.NestDirectly(1, 1);  // two of one species in nests
  scene.Unlock(2);
  scene.Board().SetSelectWo(&scene.Nest(0));
  EventBus::Instance().post(GameEvent::show_move,
                            std::make_shared<ShowMoveEventVo>(&scene.Nest(0)));
  scene.TapNest(1);
  EXPECT_EQ(scene.Nest(0).gameWoVo->gamePetVo, b);
  EXPECT_EQ(scene.Nest(1).gameWoVo->gamePetVo, a);

  Box* box = scene.Board().boxAry[0];
  box->gamePetVo = scene.NewPet(1);
  scene.Board().selectedBox = box;
  EventBus::Instance().post(GameEvent::show_move, std::make_shared<ShowMoveEventVo>(
                                                      std::vector<std::string>{"pet/cw_1001_1"}));
  EventLog placed(GameEvent::change_pet);
  scene.TapNest(2);
  EXPECT_TRUE(scene.Prompted("小窝中已经有相同宠物"));
  EXPECT_FALSE(scene.Nest(2).HasPet());
  EXPECT_TRUE(scene.View().IsMoveMode());
  EXPECT_EQ(placed.Count(), 0);
}

// The purchase asks first, naming price, currency and kind of nest.
TEST(BoardBuying, TheConfirmationNamesPriceCurrencyAndKind) {
  GameScene scene;
  scene.Veteran();
  for (int species = 1; species <= 32; ++species) scene.gm().petIdMap[std::to_string(species)] = 1;
  scene.gm().woSuoIndex = 2;
  scene.Open();
  struct Case {
    int index;
    const char* text;
  } cases[] = {{2, "是否消耗 100 金币解锁普通窝？"}, {27, "是否消耗 300 钻石解锁1倍窝？"}};
  for (const Case& c : cases) {
    scene.Nest(c.index).OnJiesuo();
    AlertDialog* alert = SceneTool::GetAlertDialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->txt_info->GetText(), c.text);
    alert->hide();
  }
}

// A nest of tier t waits for 4t - 4 pet kinds (nest 4 is of tier 2): short of them the tap
// says how many are missing and nothing is sold; with them it is bought for its gold.
TEST(BoardBuying, ANestWaitsForThePetKindsOfItsTier) {
  GameScene scene;
  scene.Veteran();
  for (int species = 1; species <= 3; ++species) scene.gm().petIdMap[std::to_string(species)] = 1;
  scene.gm().gold = 10'000;
  scene.Open();
  scene.Nest(4).OnJiesuo();
  EXPECT_TRUE(scene.Prompted("还需1不同宠物"));
  EXPECT_TRUE(SceneTool::GetAlertDialog() == nullptr || !SceneTool::GetAlertDialog()->isShow());
  EXPECT_FALSE(scene.Nest(4).IsUnlocked());
  EXPECT_EQ(scene.gm().gold, 10'000);

  scene.gm().petIdMap["4"] = 1;
  scene.Nest(4).OnJiesuo();
  ASSERT_NE(SceneTool::GetAlertDialog(), nullptr);
  SceneTool::GetAlertDialog()->onOk();
  EXPECT_TRUE(scene.Nest(4).IsUnlocked());
  EXPECT_EQ(scene.gm().gold, 10'000 - 600);
}

// Buying the third nest: refused without the gold (nothing changes), bought with it.
TEST(BoardBuying, TheThirdNestIsBoughtWithEnoughGoldOnly) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().gold = 99;
  scene.TapNest(2);
  ASSERT_NE(SceneTool::GetAlertDialog(), nullptr);
  SceneTool::GetAlertDialog()->onOk();
  EXPECT_TRUE(scene.Prompted("金币不足"));
  EXPECT_FALSE(scene.Nest(2).IsUnlocked());
  EXPECT_EQ(scene.gm().gold, 99);
  scene.Seconds(0.5);
  scene.gm().gold = 150;
  EventLog bought(GameEvent::jiesuo_wo);
  scene.TapNest(2);
  SceneTool::GetAlertDialog()->onOk();
  EXPECT_TRUE(scene.Nest(2).IsUnlocked());
  EXPECT_EQ(scene.gm().gold, 50);
  EXPECT_EQ(bought.Count(), 1);
  EXPECT_TRUE(scene.Prompted("解锁成功"));
}

// A nest of a region that is not open cannot be bought, whatever is owned.
TEST(BoardBuying, NestsOfAClosedRegionCannotBeBought) {
  GameScene scene;
  scene.Veteran();
  for (int species = 1; species <= 32; ++species) scene.gm().petIdMap[std::to_string(species)] = 1;
  scene.gm().gold = 100'000'000;
  scene.Open();
  for (int index : {13, 25}) {
    scene.Nest(index).OnJiesuo();
    EXPECT_TRUE(scene.Prompted("请先开启该区域")) << index;
    EXPECT_FALSE(SceneTool::GetAlertDialog() && SceneTool::GetAlertDialog()->isShow()) << index;
  }
}

// Regions open with at least 13 and 25 unlocked nests (exactly 13 suffices, and the prompt
// says so); opening region 2 again never closes region 3.
TEST(BoardRegions, RegionsOpenWithEnoughNestsAndNeverClose) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  for (int i = 0; i < 12; ++i) scene.Unlock(i);
  scene.Board().OnUnlock(1);
  EXPECT_TRUE(scene.Prompted("宠物小窝数量需至少13个"));
  EXPECT_EQ(scene.gm().woSuoIndex, 0);
  scene.Unlock(12);
  scene.Board().OnUnlock(1);
  EXPECT_EQ(scene.gm().woSuoIndex, 1);
  EXPECT_FALSE(scene.Board().tran_suo1->ActiveSelf());
  EXPECT_TRUE(scene.Prompted("解锁成功，新增12个小窝"));
  for (int i = 13; i < 25; ++i) scene.Unlock(i);
  scene.Board().OnUnlock(2);
  EXPECT_EQ(scene.gm().woSuoIndex, 2);
  scene.Board().OnUnlock(1);
  EXPECT_EQ(scene.gm().woSuoIndex, 2);
  EXPECT_EQ(scene.Board().jiesuoIndex, 3);
}

// Tapping a closed region's cover asks to open it.
TEST(BoardRegions, TappingTheCoverAsksToOpenTheRegion) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Board().MoveStrip(1);
  scene.Driver().TapAt(scene.Screen({-4.25f + 1, 2.0f, 0}));
  EXPECT_TRUE(scene.Prompted("宠物小窝数量需至少13个"));
}
