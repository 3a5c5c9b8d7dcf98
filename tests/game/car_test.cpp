// The delivery car as a player meets it: gifts fill the car (three at most) and wait in the
// warehouse, count down, are delivered into free boxes (never onto a full board), and a video
// delivery pays once, for the gift it named, even after the rows have moved.

#include "PenScene.h"
#include "core/events/GameEvent.h"
#include "core/tools/ADType.h"
#include "game/car/CangDialog.h"
#include "game/car/CarDialog.h"
#include "game/car/CarRender.h"

using namespace game_test;

namespace {
constexpr const char* kCarList = "CarDialog/Panel/box/scrollView_car";
constexpr const char* kCangList = "CangDialog/Panel/box/scrollView_cang";

CarRender* Row(GameScene& scene, int index) {
  Node* cell = ListCell(scene, kCarList, index);
  return cell ? cell->GetComponent<CarRender>() : nullptr;
}

int Rows(GameScene& scene) {
  int n = 0;
  while (Row(scene, n) && scene.Driver().IsVisibleNode(Row(scene, n)->GetNode())) ++n;
  return n;
}

// A tap on the dimmed backdrop below the dialog's box.
void TapOutside(GameScene& scene) {
  scene.Driver().TapAt(scene.Driver().DesignToScreen({375, 1250}));
  Settle(scene);
}

void OpenCar(GameScene& scene) {
  scene.Tap("bottomCtn/btn_3");
  Settle(scene);
}

void Deliver(GameScene& scene, int row) {
  ASSERT_NE(Row(scene, row), nullptr) << row;
  TapNode(scene, Row(scene, row)->btn_song);
}

int CountState(GameScene& scene, int state) {
  int n = 0;
  for (auto& gift : scene.gm().gameGiftVoAry) n += gift->state == state;
  return n;
}
}  // namespace

// Five gifts bought: three ride in the car, each with its own arrival time, two wait in the
// warehouse; each delivery pulls the next one into the car.
TEST(Car, FiveGiftsPutThreeInTheCarAndTwoInTheWarehouse) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  const int64_t now = TimeTool::GetTimeStamp();
  scene.gm().BuyGift(1, 2);
  scene.gm().BuyGift(2, 3);
  auto& gifts = scene.gm().gameGiftVoAry;
  ASSERT_EQ(gifts.size(), 5u);
  EXPECT_EQ(gifts[0]->time, now + 60);
  EXPECT_EQ(gifts[2]->time, now + 300);
  EXPECT_EQ(CountState(scene, GameGiftVo::kOnCar), 3);
  EXPECT_EQ(CountState(scene, GameGiftVo::kStore), 2);

  OpenCar(scene);
  EXPECT_EQ(Rows(scene), 3);
  EXPECT_EQ(Row(scene, 0)->txt_time->GetText(), "01:00");
  EXPECT_TRUE(Row(scene, 0)->txt_travel->ActiveSelf());
  EXPECT_FALSE(Row(scene, 0)->txt_arrived->ActiveSelf());
  scene.Tap("CarDialog/Panel/box/btn_cang");
  Settle(scene);
  ASSERT_NE(ListCell(scene, kCangList, 1), nullptr);
  EXPECT_EQ(ListCell(scene, kCangList, 2), nullptr);
  EXPECT_EQ(ListCell(scene, kCangList, 0)->GetComponent<CangRender>()->gameGiftVo, gifts[3]);
  TapOutside(scene);  // a tap outside the warehouse closes it
  Settle(scene);
  EXPECT_FALSE(scene.Driver().IsVisible(kCangList));
  scene.Tap("CarDialog/Panel/box/btn_cang");  // and so does its ✕, moving no gift
  Settle(scene);
  scene.Tap("CangDialog/Panel/box/btn_close");
  Settle(scene);
  EXPECT_FALSE(scene.Driver().IsVisible(kCangList));
  EXPECT_EQ(CountState(scene, GameGiftVo::kStore), 2);

  // Arrived: the first row is delivered with a tap and the fourth gift boards the car.
  scene.clock.Advance(61);
  scene.Seconds(1.1);
  EXPECT_EQ(Row(scene, 0)->txt_time->GetText(), "");
  EXPECT_TRUE(Row(scene, 0)->txt_arrived->ActiveSelf());
  Deliver(scene, 0);
  EXPECT_EQ(gifts[0]->state, GameGiftVo::kScene);
  EXPECT_EQ(gifts[3]->state, GameGiftVo::kOnCar);
  EXPECT_EQ(CountState(scene, GameGiftVo::kStore), 1);
  scene.Seconds(4);  // the row's car drives off, the board's car brings the box
  EXPECT_EQ(Rows(scene), 3);
  EXPECT_EQ(Row(scene, 0)->gameGiftVo, gifts[1]);
  EXPECT_EQ(scene.Board().boxAry[0]->gameGiftVo, gifts[0]);
}

// With three gifts on the board an arrived gift is refused; once a box is opened it goes.
TEST(Car, AFullBoardRefusesTheDelivery) {
  GameScene scene;
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  for (int slot = 0; slot < 3; ++slot) GiftInBox(scene, slot);
  scene.gm().BuyGift(1, 1);
  auto gift = scene.gm().gameGiftVoAry.back();
  scene.clock.Advance(61);
  OpenCar(scene);
  Deliver(scene, 0);
  EXPECT_TRUE(scene.Prompted("场景中已无位置"));
  EXPECT_EQ(gift->state, GameGiftVo::kArrived);
  TapOutside(scene);
  Settle(scene);

  TapBox(scene, 1);
  scene.Seconds(2);
  scene.Tap("btn_cancel");
  OpenCar(scene);
  Deliver(scene, 0);
  EXPECT_EQ(gift->state, GameGiftVo::kScene);
  scene.Seconds(5);
  EXPECT_EQ(scene.Board().boxAry[1]->gameGiftVo, gift);
}

// A video delivery pays for the gift it named: the rows move after another delivery, the
// reward still delivers that gift, once; a reward that comes when the board is full delivers
// nothing.
TEST(Car, AVideoDeliveryNamesItsGiftAndPaysOnce) {
  GameScene scene;
  AdsByHand ads;
  scene.Veteran();
  scene.Open();
  scene.gm().BuyGift(1, 3);
  auto gifts = scene.gm().gameGiftVoAry;
  gifts[0]->state = GameGiftVo::kArrived;
  OpenCar(scene);
  ads.HoldVideo();
  Deliver(scene, 2);  // travelling: asks for a video
  EXPECT_EQ(ads.video->shows, 1);
  EXPECT_EQ(gifts[2]->state, GameGiftVo::kOnCar);
  Deliver(scene, 0);  // arrived: at once
  scene.Seconds(1.5);
  ASSERT_EQ(Rows(scene), 2);  // rows re-read: the named gift is row 1 now
  AdsByHand::Reward(ADType::peisong, 2);
  AdsByHand::Reward(ADType::peisong, 2);
  EXPECT_EQ(gifts[2]->state, GameGiftVo::kScene);
  EXPECT_EQ(gifts[1]->state, GameGiftVo::kOnCar);
  EXPECT_EQ(scene.gm().gkNum, 1);
  scene.Seconds(1.5);
  EXPECT_EQ(Rows(scene), 1);

  // Asked, then the board fills before the reward: nothing is delivered.
  ads.HoldVideo();
  Deliver(scene, 0);
  GiftInBox(scene, 2);
  AdsByHand::Reward(ADType::peisong, 0);
  EXPECT_TRUE(scene.Prompted("场景中已无位置"));
  EXPECT_EQ(gifts[1]->state, GameGiftVo::kOnCar);
}

// A video asked for a travelling gift that then arrives and is delivered plainly: the video's
// late reward delivers nothing more.
TEST(Car, AVideoRewardAfterThePlainDeliveryDeliversNothing) {
  GameScene scene;
  AdsByHand ads;
  scene.Veteran();
  scene.Open();
  scene.gm().BuyGift(1, 3);
  OpenCar(scene);
  ads.HoldVideo();
  ASSERT_NE(Row(scene, 0), nullptr);
  auto asked = Row(scene, 0)->gameGiftVo;
  Deliver(scene, 0);  // travelling: asks for a video
  ASSERT_EQ(asked->state, GameGiftVo::kOnCar);
  scene.clock.Advance(static_cast<double>(asked->time) - scene.clock.Now() + 1);
  scene.Seconds(1.5);
  ASSERT_EQ(asked->state, GameGiftVo::kArrived);
  int row = 0;
  while (Row(scene, row) && Row(scene, row)->gameGiftVo != asked) ++row;
  ASSERT_NE(Row(scene, row), nullptr);
  EventLog delivered(GameEvent::carsong);
  Deliver(scene, row);  // arrived: delivered plainly
  scene.Seconds(1.5);
  ASSERT_EQ(delivered.Count(), 1);
  const int inBoxes = CountState(scene, GameGiftVo::kScene);
  AdsByHand::Reward(ADType::peisong, 0);
  scene.Seconds(1.5);
  EXPECT_EQ(delivered.Count(), 1);
  EXPECT_EQ(CountState(scene, GameGiftVo::kScene), inBoxes);
  EXPECT_EQ(asked->state, GameGiftVo::kScene);
}

// While the car dialog is open the rows count down once a second and turn to arrived.
TEST(Car, RowsTickDownOnceASecond) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().BuyGift(1, 1);
  OpenCar(scene);
  EventLog ticks(CarDialog::kCartime);
  EXPECT_EQ(Row(scene, 0)->txt_time->GetText(), "01:00");
  for (int s = 1; s <= 3; ++s) {
    scene.clock.Advance(1);
    scene.Seconds(1);
  }
  EXPECT_EQ(Row(scene, 0)->txt_time->GetText(), "00:57");
  EXPECT_EQ(ticks.Count(), 3);
  scene.clock.Advance(57);
  scene.Seconds(1);
  EXPECT_TRUE(Row(scene, 0)->txt_arrived->ActiveSelf());
  EXPECT_EQ(scene.gm().gameGiftVoAry[0]->state, GameGiftVo::kArrived);
}
