// The daily shop as a player meets it: opened from the bottom bar, the day's six offers and
// their prices, buying with too little and enough, the re-roll and its daily limit, and the
// offers across a reopening, a restart and the next local day.

#include <functional>
#include <vector>

#include "ShopScene.h"
#include "core/config/GiftVo.h"
#include "core/state/GameShopVo.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/ShopRender.h"

using namespace game_test;

namespace {

class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(scene_); }

  void Start(GameScene& scene, int nests = 13) {
    scene.Veteran();
    scene.Open();
    for (int i = 0; i < nests; ++i) scene.Unlock(i);
  }

  ShopDialog* OpenShop(GameScene& scene) {
    scene.Tap("bottomCtn/btn_5");
    scene.Seconds(0.5);
    return OpenedDialog<ShopDialog>("ShopDialog");
  }
  ShopDialog* OpenShop() { return OpenShop(scene_); }

  void Close(ShopDialog* shop) {
    shop->hide(false);
    scene_.Seconds(0.3);
  }

  // The cell of slot 0-5.
  ShopRender* Cell(ShopDialog* shop, int slot) {
    return slot < 3 ? CellOf<ShopRender>(shop->scrollView_box, slot)
                    : CellOf<ShopRender>(shop->scrollView_sui, slot - 3);
  }
  std::string Price(ShopDialog* shop, int slot) { return Cell(shop, slot)->txt_gold->GetText(); }
  bool Buyable(ShopDialog* shop, int slot) {
    return Cell(shop, slot)->btn->GetNode()->ActiveInHierarchy();
  }
  void Buy(ShopDialog* shop, int slot) { TapNode(scene_, Cell(shop, slot)->btn->GetNode()); }

  GameScene scene_;
};

}  // namespace

// With fewer than four nests the button only says how many are missing.
TEST(ShopButton, NeedsFourNests) {
  GameScene scene;
  scene.Veteran();
  scene.Open();
  scene.Unlock(0);
  scene.Unlock(1);
  scene.Tap("bottomCtn/btn_5");
  scene.Seconds(0.2);
  EXPECT_TRUE(scene.Prompted("还需解锁2个小窝"));
  EXPECT_EQ(OpenedDialog<ShopDialog>("ShopDialog"), nullptr);
}

// 13 nests on a new day (nest level 3): the slots and prices of the daily roll.
TEST_F(ShopTest, TheDailyRollPricesBoxesByNestLevel) {
  for (int draw : {10, 30}) {  // under 30: the legendary box for 100; else the rare one for 80
    GameScene scene;
    Start(scene);
    scene.random.Push(draw);
    ShopDialog* shop = OpenShop(scene);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(CellOf<ShopRender>(shop->scrollView_box, 2), nullptr);
    auto& offers = scene.gm().gameShopVoAry;
    EXPECT_EQ(offers[0]->box_type, 1);
    EXPECT_EQ(offers[0]->buyGold, 9000);
    EXPECT_EQ(offers[1]->box_type, 2);
    EXPECT_EQ(offers[1]->buyGold, 18000);
    EXPECT_EQ(offers[2]->box_type, draw < 30 ? 4 : 3);
    EXPECT_EQ(offers[2]->buyZuan, draw < 30 ? 100 : 80);
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_box, 0)->txt_gold->GetText(), "9千");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_box, 1)->txt_gold->GetText(), "1.8万");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_box, 2)->txt_gold->GetText(),
              draw < 30 ? "100" : "80");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_sui, 0)->txt_gold->GetText(), "免费");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_sui, 0)->txt_num->GetText(), "x1千");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_sui, 1)->txt_num->GetText(), "x10");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_sui, 1)->txt_gold->GetText(), "100");
    EXPECT_EQ(CellOf<ShopRender>(shop->scrollView_sui, 2)->txt_num->GetText(), "x2");
    EXPECT_EQ(shop->txt_num->GetText(), "(10/10)");
    EXPECT_EQ(scene.gm().shopTime, TimeTool::GetTimeDate());
  }
}

// Too few diamonds: "钻石不足" and nothing changes; enough: paid once, bought, the button gone.
TEST_F(ShopTest, BuyingWithTooFewDiamondsChangesNothing) {
  GameManager& gm = scene_.gm();
  gm.zuan = 99;
  ShopDialog* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Buy(shop, 4);
  EXPECT_TRUE(scene_.Prompted("钻石不足"));
  EXPECT_EQ(gm.zuan, 99);
  EXPECT_EQ(gm.travelNum, 0);
  EXPECT_TRUE(Buyable(shop, 4));
  gm.zuan = 250;
  Buy(shop, 4);
  Buy(shop, 5);
  EXPECT_EQ(gm.zuan, 50);
  EXPECT_EQ(gm.travelNum, 10);
  EXPECT_EQ(gm.petFoodNumAry[2], 2);  // the food of picture "food3"
  EXPECT_FALSE(Buyable(shop, 4));
  EXPECT_FALSE(Buyable(shop, 5));
  EXPECT_TRUE(scene_.Prompted("购买成功"));
}

// Gold boxes: short of gold "金币不足"; with it the box goes to the car and the gold is paid.
TEST_F(ShopTest, AGoldBoxIsPaidAndDelivered) {
  GameManager& gm = scene_.gm();
  gm.gold = 8999;
  ShopDialog* shop = OpenShop();
  const size_t gifts = gm.gameGiftVoAry.size();
  Buy(shop, 0);
  EXPECT_TRUE(scene_.Prompted("金币不足"));
  EXPECT_EQ(gm.gold, 8999);
  EXPECT_EQ(gm.gameGiftVoAry.size(), gifts);
  gm.gold = 9500;
  Buy(shop, 0);
  EXPECT_EQ(gm.gold, 500);
  ASSERT_EQ(gm.gameGiftVoAry.size(), gifts + 1);
  EXPECT_EQ(gm.gameGiftVoAry.back()->giftVo->type, 1);
  EXPECT_FALSE(Buyable(shop, 0));
}

// A bought offer stays bought after reopening and after a restart the same day; the next
// local day all six are buyable again.
TEST_F(ShopTest, BoughtOffersLastTheDay) {
  GameManager& gm = scene_.gm();
  ShopDialog* shop = OpenShop();
  Buy(shop, 3);  // the free gold
  EXPECT_EQ(gm.gold, 1000);
  Buy(shop, 3);
  EXPECT_EQ(gm.gold, 1000);
  Close(shop);
  shop = OpenShop();
  EXPECT_FALSE(Buyable(shop, 3));
  scene_.Seconds(1);

  const auto saved = scene_.SaveFiles();
  {
    GameScene restarted(false, &saved);
    restarted.Veteran();
    restarted.Open();
    ShopDialog* again = OpenShop(restarted);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(CellOf<ShopRender>(again->scrollView_sui, 0)->btn->GetNode()->ActiveSelf());
    EXPECT_EQ(restarted.gm().gold, 1000);
  }
}

TEST_F(ShopTest, TheNextLocalDayRollsAllSixAgain) {
  ShopDialog* shop = OpenShop();
  scene_.gm().zuan = 1000;
  for (int slot = 2; slot < 6; ++slot) Buy(shop, slot);
  Close(shop);
  const int64_t today = TimeTool::GetTimeDate();
  scene_.clock.Advance(TimeTool::GetTimeDate() + 86400 - scene_.clock.Now() + 5);
  ASSERT_GT(TimeTool::GetTimeDate(), today);
  shop = OpenShop();
  for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(Buyable(shop, slot)) << slot;
  EXPECT_EQ(scene_.gm().shopTime, TimeTool::GetTimeDate());
}

// Re-rolls: slots 0-2 at the fixed prices, buyable again, ten a day; the eleventh is refused;
// the next day's roll gives ten more.
TEST_F(ShopTest, TheEleventhRerollIsRefusedUntilTheNextDay) {
  GameManager& gm = scene_.gm();
  gm.gold = 20000;
  ShopDialog* shop = OpenShop();
  Buy(shop, 0);
  Buy(shop, 3);
  for (int i = 1; i <= 10; ++i) {
    scene_.Tap("btn_shuaxin");
    scene_.Seconds(0.4);
    EXPECT_EQ(scene_.Driver().ReadText("txt_info"), "是否立刻刷新？");
    ConfirmAlert(scene_);
    EXPECT_EQ(shop->txt_num->GetText(), "(" + std::to_string(10 - i) + "/10)");
  }
  EXPECT_EQ(gm.oneMap["shopsx_num"], "10");
  EXPECT_EQ(gm.gameShopVoAry[0]->buyGold, 1000);
  EXPECT_EQ(gm.gameShopVoAry[1]->buyGold, 2000);
  EXPECT_EQ(gm.gameShopVoAry[2]->buyZuan, 100);
  EXPECT_TRUE(Buyable(shop, 0));
  EXPECT_FALSE(Buyable(shop, 3));  // the goods are not re-rolled

  const auto before = gm.gameShopVoAry[0];
  scene_.Seconds(2);  // the earlier prompts are gone
  scene_.Tap("btn_shuaxin");
  scene_.Seconds(0.4);
  EXPECT_TRUE(scene_.Prompted("今日刷新次数已用完"));
  EXPECT_FALSE(scene_.Driver().IsVisible("AlertDialog/Panel/box"));
  EXPECT_EQ(gm.gameShopVoAry[0], before);
  EXPECT_EQ(gm.oneMap["shopsx_num"], "10");

  Close(shop);
  scene_.clock.Advance(86400);
  shop = OpenShop();
  EXPECT_EQ(shop->txt_num->GetText(), "(10/10)");
  scene_.Tap("btn_shuaxin");
  scene_.Seconds(0.4);
  ConfirmAlert(scene_);
  EXPECT_EQ(shop->txt_num->GetText(), "(9/10)");
}

// The re-roll question offers 刷新 and 取消; 取消, Escape and a tap outside the box each close
// it with the offers, their prices and the day's re-rolls as they were.
TEST_F(ShopTest, TheRerollQuestionCanBeDeclined) {
  constexpr int kEscape = 27;  // SDLK_ESCAPE
  scene_.Driver().GetApp().SetKeyHandler([](const InputEvent& e) {
    if (e.type == InputEvent::Type::KeyDown) BaseDialog::OnKey(e.key);
  });
  GameManager& gm = scene_.gm();
  ShopDialog* shop = OpenShop();
  const auto offers = gm.gameShopVoAry;
  const std::vector<std::function<void()>> ways = {
      [&] { scene_.Tap("AlertDialog/Panel/box/ctn/btn_cancel"); },
      [&] { scene_.Driver().Key(kEscape); },
      [&] {
        scene_.Driver().TapAt(scene_.Driver().DesignToScreen({375, 1250}));
      },
  };
  for (size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    scene_.Tap("btn_shuaxin");
    scene_.Seconds(0.4);
    EXPECT_EQ(scene_.Driver().ReadText("AlertDialog/Panel/box/txt_info"), "是否立刻刷新？");
    EXPECT_EQ(scene_.Driver().ReadText("AlertDialog/Panel/box/ctn/btn_ok/txt"), "刷新");
    EXPECT_EQ(scene_.Driver().ReadText("AlertDialog/Panel/box/ctn/btn_cancel/txt"), "取消");
    EXPECT_TRUE(scene_.Driver().IsVisible("AlertDialog/Panel/box/ctn/btn_cancel"));
    ways[way]();
    scene_.Seconds(0.5);
    EXPECT_FALSE(scene_.Driver().IsVisible("AlertDialog/Panel/box"));
    EXPECT_TRUE(shop->isShow());
    EXPECT_EQ(gm.gameShopVoAry, offers);
    EXPECT_EQ(gm.oneMap.count("shopsx_num"), 0u);
    EXPECT_EQ(shop->txt_num->GetText(), "(10/10)");
  }
  // And its 刷新 still re-rolls.
  scene_.Tap("btn_shuaxin");
  scene_.Seconds(0.4);
  ConfirmAlert(scene_);
  EXPECT_EQ(gm.oneMap["shopsx_num"], "1");
  EXPECT_NE(gm.gameShopVoAry[0], offers[0]);
}

// A saved list of today with an offer missing or damaged gets it again, never shown with a gap;
// the day itself goes on: the free gold already taken stays taken, the re-rolls stay used.
TEST_F(ShopTest, ATodayListShortOfAnOfferGetsItAgainAndKeepsTheDay) {
  GameManager& gm = scene_.gm();
  ShopDialog* shop = OpenShop();
  Buy(shop, 3);  // the free gold
  scene_.Tap("btn_shuaxin");
  scene_.Seconds(0.4);
  ConfirmAlert(scene_);
  Close(shop);
  const int64_t gold = gm.gold;
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "damaged");
    if (missing)
      gm.gameShopVoAry[4] = nullptr;
    else
      gm.gameShopVoAry[4]->id = 7;
    shop = OpenShop();
    for (int slot = 0; slot < 6; ++slot) {
      ASSERT_NE(gm.gameShopVoAry[slot], nullptr) << slot;
      EXPECT_EQ(Buyable(shop, slot), slot != 3) << slot;
    }
    EXPECT_EQ(Price(shop, 4), "100");
    EXPECT_EQ(shop->txt_num->GetText(), "(9/10)");
    Buy(shop, 3);
    EXPECT_EQ(gm.gold, gold) << "the free gold is paid once a day";
    Close(shop);
  }
}
