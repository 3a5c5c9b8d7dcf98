// The pen and the boxes as a player meets them: slots filled in order past the locked ones,
// unlocking a slot with diamonds or a video (paid once, to the slot that asked), boxes that
// stay boxes when the pen has no room, and the nest the pen was opened from.

#include "PenScene.h"
#include "core/config/PetVo.h"
#include "core/events/GameEvent.h"
#include "core/tools/ADType.h"
#include "game/pen/PetLanDialog.h"
#include "game/pen/PetLanRender.h"

using namespace game_test;

namespace {
constexpr const char* kPenList = "PetLanDialog/Panel/box/scrollView_cw";
constexpr const char* kPayZuan = "ZuanGuangDialog/Panel/box/btn_zuan";
constexpr const char* kPayVideo = "ZuanGuangDialog/Panel/box/btn_guang";

PetLanRender* Slot(GameScene& scene, int index) {
  Node* cell = ListCell(scene, kPenList, index);
  return cell ? cell->GetComponent<PetLanRender>() : nullptr;
}

void OpenPen(GameScene& scene) {
  scene.Tap("bottomCtn/btn_2");
  Settle(scene);
}

void TapLock(GameScene& scene, int index) {
  PetLanRender* slot = Slot(scene, index);
  ASSERT_NE(slot, nullptr);
  TapNode(scene, slot->tran_lock);
  Settle(scene);
}
}  // namespace

// Open slots take the pen pets in list order; a locked slot between them stays empty.
TEST(Pen, UnlockedSlotsNeedNotBeContiguous) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().petLanAry = {1, 0, 1, 0, 0, 0, 0, 0};  // slots 4 and 6
  std::vector<std::shared_ptr<GamePetVo>> pets;
  for (int species : {1, 2, 3, 4, 5, 6}) pets.push_back(scene.NewPet(species));
  OpenPen(scene);
  const int shownAt[] = {0, 1, 2, 3, 4, 6};
  for (int i = 0; i < 6; ++i) {
    PetLanRender* slot = Slot(scene, shownAt[i]);
    ASSERT_NE(slot, nullptr) << shownAt[i];
    EXPECT_EQ(slot->gamePetVo, pets[i]) << "slot " << shownAt[i];
    EXPECT_FALSE(slot->tran_lock->ActiveSelf()) << "slot " << shownAt[i];
  }
  PetLanRender* locked = Slot(scene, 5);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->gamePetVo, nullptr);
  EXPECT_TRUE(locked->tran_lock->ActiveSelf());
  for (int i = 7; i < PetLanDialog::kSlots; ++i) {
    ASSERT_NE(Slot(scene, i), nullptr) << i;
    EXPECT_TRUE(Slot(scene, i)->tran_lock->ActiveSelf()) << i;
  }
}

// With no slot bought the first four cells are open and the fifth shows its lock; tapping it
// offers that slot for 50 diamonds, and paying opens exactly it.
TEST(Pen, TheFifthSlotIsTheFirstForSale) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().zuan = 50;
  OpenPen(scene);
  ASSERT_NE(Slot(scene, 3), nullptr);
  EXPECT_FALSE(scene.Driver().IsVisibleNode(Slot(scene, 3)->tran_lock));
  ASSERT_NE(Slot(scene, 4), nullptr);
  EXPECT_TRUE(scene.Driver().IsVisibleNode(Slot(scene, 4)->tran_lock));
  TapLock(scene, 4);
  EXPECT_EQ(scene.Driver().ReadText("ZuanGuangDialog/Panel/box/txt_info"),
            "消耗50钻石或者观看广告开启");
  scene.Tap(kPayZuan);
  Settle(scene);
  EXPECT_EQ(scene.gm().zuan, 0);
  EXPECT_EQ(scene.gm().petLanAry, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Slot(scene, 4)->tran_lock->ActiveSelf());
}

// A slot costs 50 diamonds: 49 are refused with the prompt, 50 open exactly that slot.
TEST(Pen, FiftyDiamondsUnlockASlotFortyNineDoNot) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.gm().zuan = 49;
  OpenPen(scene);
  TapLock(scene, 5);
  EXPECT_EQ(scene.Driver().ReadText("ZuanGuangDialog/Panel/box/txt_info"),
            "消耗50钻石或者观看广告开启");
  scene.Tap(kPayZuan);
  Settle(scene);
  EXPECT_TRUE(scene.Prompted("钻石不足"));
  EXPECT_EQ(scene.gm().zuan, 49);
  EXPECT_EQ(scene.gm().petLanAry[1], 0);

  scene.gm().zuan = 50;
  const int writes = scene.MainWrites();
  TapLock(scene, 5);
  scene.Tap(kPayZuan);
  Settle(scene);
  EXPECT_EQ(scene.gm().zuan, 0);
  EXPECT_EQ(scene.gm().petLanAry, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_GT(scene.MainWrites(), writes);
  EXPECT_FALSE(Slot(scene, 5)->tran_lock->ActiveSelf());
  EXPECT_EQ(scene.Driver().ReadText("txt_zuan"), "0");
}

// A video for slot k opens slot k once: the reward repeated, or one for another slot, or one
// after the pen has closed, pays nothing more.
TEST(Pen, AVideoUnlocksItsOwnSlotOnce) {
  GameScene scene;
  AdsByHand ads;
  scene.Veteran();
  scene.Open();
  OpenPen(scene);
  ads.HoldVideo();
  TapLock(scene, 7);
  scene.Tap(kPayVideo);
  Settle(scene);
  EXPECT_EQ(ads.video->shows, 1);
  EXPECT_EQ(scene.gm().petLanAry[3], 0);  // not before the reward
  AdsByHand::Reward(ADType::lanzi, 5);    // a reward for a slot nobody asked for
  AdsByHand::Reward(ADType::lanzi, 3);
  AdsByHand::Reward(ADType::lanzi, 3);
  EXPECT_EQ(scene.gm().petLanAry, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(scene.gm().gkNum, 1);
  Settle(scene);
  EXPECT_FALSE(Slot(scene, 7)->tran_lock->ActiveSelf());

  ADTool::Reset();  // no video loaded: the player is told, nothing is pending
  TapLock(scene, 8);
  scene.Tap(kPayVideo);
  Settle(scene);
  EXPECT_TRUE(scene.Prompted("广告正在加载中"));
  AdsByHand::Reward(ADType::lanzi, 4);
  EXPECT_EQ(scene.gm().petLanAry[4], 0);
}

// With the pen full a box stays a box; two boxes tapped together with one free slot give one
// pet, and the second box keeps its gift.
TEST(Boxes, APenWithoutRoomKeepsTheBox) {
  GameScene scene;
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  for (int species : {1, 2, 3, 4}) scene.NewPet(species);
  auto gift = GiftInBox(scene, 0);
  TapBox(scene, 0);
  EXPECT_TRUE(scene.Prompted("宠栏中没有空位"));
  scene.Seconds(2);
  EXPECT_FALSE(scene.Board().boxAry[0]->empty());
  EXPECT_EQ(scene.gm().GetLanGamePetVoAry().size(), 4u);
  EXPECT_EQ(scene.gm().gameGiftVoAry.size(), 1u);

  scene.gm().DelPet(scene.gm().GetLanGamePetVoAry().back()->id);  // one slot free
  auto second = GiftInBox(scene, 1);
  TapBox(scene, 0);
  TapBox(scene, 1);  // during the first puff
  scene.Seconds(0.6);
  EXPECT_TRUE(scene.Prompted("宠栏中没有空位"));  // the second puff found no room
  scene.Seconds(2);
  EXPECT_EQ(scene.gm().GetLanGamePetVoAry().size(), 4u);
  const int opened = scene.Board().boxAry[0]->empty() + scene.Board().boxAry[1]->empty();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(scene.gm().gameGiftVoAry.size(), 1u);
}

// A second box tapped during the first one's puff, with room for one pet only: the first box's
// pet is the one carried, and a tap on an empty nest places it.
TEST(Boxes, ThePetOfTheBoxThatOpenedIsTheOnePlaced) {
  GameScene scene;
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  for (int species : {1, 2, 4}) scene.NewPet(species);  // one pen slot free
  scene.Unlock(0);
  GiftInBox(scene, 0);
  GiftInBox(scene, 1);
  TapBox(scene, 0);
  TapBox(scene, 1);  // during the first puff
  scene.Seconds(2);
  ASSERT_TRUE(scene.Board().boxAry[0]->empty());
  auto carried = scene.Board().boxAry[0]->gamePetVo;
  ASSERT_NE(carried, nullptr);
  scene.TapNest(0);
  Settle(scene);
  ASSERT_TRUE(scene.Nest(0).HasPet()) << "the carried pet is placed";
  EXPECT_EQ(scene.Nest(0).gameWoVo->gamePetVo->id, carried->id);
}

// A second tap during the puff does not open the box again.
TEST(Boxes, TapsDuringThePuffAreIgnored) {
  GameScene scene;
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  GiftInBox(scene, 0);
  EventLog moves(GameEvent::show_move);
  TapBox(scene, 0);
  scene.Frames(2);
  TapBox(scene, 0);
  scene.Frames(2);
  TapBox(scene, 0);
  scene.Seconds(2);
  EXPECT_EQ(scene.gm().GetLanGamePetVoAry().size(), 1u);
  EXPECT_EQ(moves.Count(), 1);
  EXPECT_TRUE(scene.gm().gameGiftVoAry.empty());
}

// The first two boxes ever opened give species 3 and 7, and that is remembered across a
// restart: the third box draws from its quality.
TEST(Boxes, TheStarterSpeciesAreGivenOnceEvenAcrossARestart) {
  std::map<std::string, std::string> saved;
  {
    GameScene scene;
    scene.Veteran();
    scene.gm().ydIndex = 3;
    scene.Open();
    GiftInBox(scene, 0);
    GiftInBox(scene, 1);
    TapBox(scene, 0);
    scene.Seconds(2);
    scene.Tap("btn_cancel");
    TapBox(scene, 1);
    scene.Seconds(2);
    auto pen = scene.gm().GetLanGamePetVoAry();
    ASSERT_EQ(pen.size(), 2u);
    EXPECT_EQ(pen[0]->petVo->id, 3);
    EXPECT_EQ(pen[1]->petVo->id, 7);
    scene.Frames(2);
    saved = scene.SaveFiles();
  }
  GameScene again(false, &saved);
  EXPECT_EQ(again.gm().oneMap.count("pet_1"), 1u);
  EXPECT_EQ(again.gm().oneMap.count("pet_2"), 1u);
  again.gm().ydIndex = 3;
  again.Open();
  GiftInBox(again, 0, 2);
  TapBox(again, 0);
  again.Seconds(2);
  auto pen = again.gm().GetLanGamePetVoAry();
  ASSERT_EQ(pen.size(), 3u);
  EXPECT_EQ(pen[2]->petVo->type, 2);
}

// A box's pet is invited (the green arrow) only to the nests that would take it: with its kind
// nested already no nest is invited and the prompt says why; another kind is invited to every
// free open nest, never to a filled one.
TEST(Boxes, APetIsInvitedOnlyWhereTheRulesWouldTakeIt) {
  GameScene scene;
  scene.Veteran();
  scene.gm().ydIndex = 3;
  scene.Open();
  scene.PlacePet(0, 3);  // the kind the first box ever opened gives
  scene.Unlock(1);
  scene.Unlock(2);
  auto arrows = [&] {
    std::string shown;
    for (int i = 0; i < 3; ++i) shown += scene.Nest(i).tran_arrow->ActiveInHierarchy() ? "^" : "-";
    return shown;
  };
  GiftInBox(scene, 0);
  TapBox(scene, 0);
  ASSERT_TRUE(scene.Driver().StepUntil([&] { return scene.View().IsMoveMode(); }, 2));
  ASSERT_EQ(scene.Board().boxAry[0]->gamePetVo->petVo->id, 3);
  EXPECT_EQ(arrows(), "---");
  EXPECT_TRUE(scene.Prompted(GameManager::kSameKindNested));
  scene.Tap("btn_cancel");

  GiftInBox(scene, 1);
  TapBox(scene, 1);
  scene.Seconds(2);
  ASSERT_EQ(scene.Board().boxAry[1]->gamePetVo->petVo->id, 7);
  EXPECT_EQ(arrows(), "-^^");
  scene.TapNest(2);
  EXPECT_TRUE(scene.Nest(2).HasPet());
  EXPECT_EQ(arrows(), "---");
}

// The pen opened from an empty nest stands for that nest only while it is open.
TEST(Pen, ClosingThePenForgetsItsNest) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Unlock(2);
  scene.TapNest(2);
  Settle(scene);
  EXPECT_EQ(Chongwuwo::Input().penWoIndex, 2);
  scene.Tap("PetLanDialog/btn_back");
  Settle(scene);
  EXPECT_EQ(Chongwuwo::Input().penWoIndex, -1);
}
