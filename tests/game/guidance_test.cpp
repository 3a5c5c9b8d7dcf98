// After the tutorial a player is never left without a hint: the marks on the bottom bar and
// the travel panel, what an empty car, a new empty nest and a locked shop say, and the
// offline earnings offered at start.

#include <filesystem>

#include "../support/ScreenPixels.h"
#include "PenScene.h"
#include "core/config/WoVo.h"
#include "core/state/GameGiftVo.h"
#include "game/board/Wo.h"
#include "game/car/CarDialog.h"
#include "game/travel/TravelEventUI.h"
#include "ui/widgets/Pingpong.h"

using namespace game_test;

namespace {
constexpr const char* kTravelDot = "bottomCtn/btn_0/pingpong";
constexpr const char* kCarDot = "bottomCtn/btn_3/car_pp";
constexpr const char* kShopLock = "bottomCtn/btn_5/img_lock";

// A screenshot, and whether `path`'s node shows in it with its own picture's colours.
struct Picture {
  GameScene& scene;
  ScreenPixels shot;
  Picture(GameScene& s, const std::string& name) : scene(s), shot(Take(s, name)) {}
  static ScreenPixels Take(GameScene& scene, const std::string& name) {
    const auto dir = std::filesystem::path(PETNEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(scene.Driver().Screenshot(path)) << path;
    return ScreenPixels::Load(path);
  }
  // `share`: how much of the node's rectangle its picture covers (an emoji leaves corners).
  ::testing::AssertionResult Shows(const std::string& path, double share = 0.3) const {
    Node* node = scene.Driver().Find(path);
    if (!node) return ::testing::AssertionFailure() << path << " not found";
    return HoldsItsSpriteColours(shot, *node, *scene.Driver().GetApp().GetRenderer(),
                                 scene.Tree().GetCamera(), share);
  }
  // Share of the node's area in a colour near `colour`.
  double ShareOf(const std::string& path, Color colour) const {
    Node* node = scene.Driver().Find(path);
    if (!node) return 0;
    return shot.ShareOf(
        shot.Where(*node, *scene.Driver().GetApp().GetRenderer(), scene.Tree().GetCamera()), colour,
        40);
  }
};

// A player past the tutorial with two nests full and nothing in the pen.
void TwoFullNests(GameScene& scene) {
  scene.Veteran();
  scene.gm().ydIndex = 7;
  scene.Open();
  scene.PlacePet(0, 1);
  scene.PlacePet(1, 2);
}
}  // namespace

// Nothing to place, nothing to buy: the travel button is marked until a trip is made, and
// marked again only after the board has had something to do in between.
TEST(Guidance, ABoardWithNothingToDoMarksTheTravelButtonUntilATrip) {
  GameScene scene(true);
  TwoFullNests(scene);
  scene.gm().gold = 0;
  scene.gm().zuan = 0;
  scene.Seconds(1.1);
  EXPECT_TRUE(scene.Driver().IsVisible(kTravelDot));
  EXPECT_TRUE(Picture(scene, "guidance-travel-dot.png").Shows(kTravelDot));

  // Enough gold for the third nest: the board has something to do.
  scene.gm().gold = 100;
  scene.Seconds(1.1);
  EXPECT_FALSE(scene.Driver().IsVisible(kTravelDot));
  scene.gm().gold = 0;
  scene.Seconds(1.1);
  ASSERT_TRUE(scene.Driver().IsVisible(kTravelDot));

  scene.gm().travelNum = 3;
  scene.Driver().TapAt(
      scene.Driver().ScreenPositionOf(scene.View().bottomCtn->FindDescendant("btn_0")));
  scene.Seconds(1);
  scene.Tap("eventUI/btn_quan");
  scene.Seconds(1.1);
  EXPECT_FALSE(scene.Driver().IsVisible(kTravelDot));
  scene.Seconds(2);
  scene.Tap("TurntableItemDialog/Panel/box/btn_linqu");
  Settle(scene);
  scene.gm().travelNum = 0;
  scene.gm().gold = 0;
  scene.Tap("roleUI/ui/btn_back");
  scene.Seconds(3);
  EXPECT_FALSE(scene.Driver().IsVisible(kTravelDot));
}

// Out of tickets with stamina for a shift, the work button carries the dot; with tickets for
// a trip it does not.
TEST(Guidance, WithoutTicketsTheWorkButtonIsMarked) {
  for (int tickets : {0, 3}) {
    SCOPED_TRACE(tickets);
    GameScene scene;
    TwoFullNests(scene);
    scene.gm().travelNum = tickets;
    scene.gm().tlNum = 20;
    scene.Driver().TapAt(
        scene.Driver().ScreenPositionOf(scene.View().bottomCtn->FindDescendant("btn_0")));
    scene.Seconds(1);
    EXPECT_EQ(scene.Driver().IsVisible("eventUI/btn_tl/tl_pp"), tickets == 0);
  }
}

// An arrived gift keeps the car's dot until it is delivered; an empty car says so.
TEST(Guidance, TheCarDotStaysWhileAGiftWaitsAndAnEmptyCarSaysSo) {
  GameScene scene(true);
  scene.Veteran();
  scene.Open();
  scene.Seconds(1.1);
  EXPECT_FALSE(scene.Driver().IsVisible(kCarDot));
  scene.Tap("bottomCtn/btn_3");
  Settle(scene);
  EXPECT_TRUE(scene.Driver().IsVisible("CarDialog/Panel/box/txt_empty"));
  EXPECT_EQ(scene.Driver().ReadText("CarDialog/Panel/box/txt_empty"), "暂无配送");
  // The words are drawn: the text's brown on the panel.
  EXPECT_GT(Picture(scene, "guidance-car-empty.png")
                .ShareOf("CarDialog/Panel/box/txt_empty", Color{138, 106, 74, 255}),
            0.03);
  scene.Tap("CarDialog/Panel/box/btn_close");
  Settle(scene);

  scene.gm().BuyGift(1, 1);
  scene.clock.Advance(24 * 3600);
  scene.Seconds(3.1);  // the arrival tick and two more
  EXPECT_TRUE(scene.Driver().IsVisible(kCarDot));
  scene.Tap("bottomCtn/btn_3");
  Settle(scene);
  EXPECT_FALSE(scene.Driver().IsVisible("CarDialog/Panel/box/txt_empty"));
  auto gift = scene.gm().GetGiftCarVoAry().front();
  ASSERT_TRUE(CarDialog::peisong(gift));
  scene.Tap("CarDialog/Panel/box/btn_close");
  Settle(scene);
  scene.Seconds(1.1);
  EXPECT_FALSE(scene.Driver().IsVisible(kCarDot));
}

// A nest bought with an empty pen says where the next pet comes from; the shop's button is
// locked until the fourth nest and says what it needs.
TEST(Guidance, ANewEmptyNestAndALockedShopSayWhatToDo) {
  GameScene scene(true);
  TwoFullNests(scene);
  scene.Seconds(0.5);
  EXPECT_TRUE(scene.Driver().IsVisible(kShopLock));
  scene.Tap("bottomCtn/btn_5");
  EXPECT_TRUE(scene.Prompted("还需解锁2个小窝"));
  EXPECT_TRUE(Picture(scene, "guidance-shop-lock.png").Shows(kShopLock, 0.2));

  scene.gm().gold = 100;
  scene.TapNest(2);
  Settle(scene);
  scene.Tap("AlertDialog/Panel/box/ctn/btn_ok");
  Settle(scene);
  EXPECT_TRUE(scene.Nest(2).IsUnlocked());
  EXPECT_TRUE(scene.Prompted(Wo::kWhereNextPetComesFrom));

  scene.Unlock(3);
  EventBus::Instance().post(GameEvent::jiesuo_wo);
  scene.Frames(1);
  EXPECT_FALSE(scene.Driver().IsVisible(kShopLock));
}

// Offline earnings waiting at start open their dialog once; the side button stays until they
// are taken.
TEST(Guidance, OfflineEarningsWaitingAtStartAreOfferedOnce) {
  std::map<std::string, std::string> files;
  {
    GameScene scene;
    scene.Veteran();
    scene.Open();
    scene.EarnFiveHundredAMinute();
    scene.gm().localManager->saveData();
    scene.Frames(1);
    files = scene.SaveFiles();
  }
  GameScene scene;
  scene.StartFrom(files);
  scene.gm().lixianGold = 1000;
  scene.Open();
  scene.Seconds(0.6);
  EXPECT_TRUE(scene.Driver().IsVisible("LixianDialog/Panel/box"));
  scene.Tap("LixianDialog/Panel/box/btn_close");
  scene.Seconds(1);
  EXPECT_FALSE(scene.Driver().IsVisible("LixianDialog/Panel/box"));
  EXPECT_TRUE(scene.View().tran_lixian->ActiveInHierarchy());
  scene.Seconds(5);
  EXPECT_FALSE(scene.Driver().IsVisible("LixianDialog/Panel/box"));
}

// The double-nest tag only on nests whose factor is above 1.
TEST(Guidance, TheDoubleNestTagOnlyWhereTheFactorIsAboveOne) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  for (Wo* wo : scene.Board().woAry) {
    ASSERT_TRUE(wo->gameWoVo && wo->gameWoVo->woVo);
    EXPECT_EQ(wo->img_rate->ActiveSelf(), wo->gameWoVo->woVo->rate > 1) << wo->boardIndex;
  }
}
