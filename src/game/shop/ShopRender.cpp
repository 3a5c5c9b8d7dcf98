/*
 * Draws one offer and carries out its purchase. The dialog hands the cell an offer object shared
 * with GameManager's list, so setting its state to 1 here marks the saved offer as bought. OnBuy
 * pays, grants the reward, marks the records for saving and asks the dialog to refill its lists,
 * which brings each cell back through setData and Show.
 */
#include "game/shop/ShopRender.h"

#include <string>

#include "core/events/BaseEventVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/state/GameShopVo.h"
#include "core/tools/GameTool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
constexpr int kGoodsGold = ShopDialog::kGoodsGold;
constexpr int kGoodsTickets = ShopDialog::kGoodsTickets;
constexpr int kGoodsFood = ShopDialog::kGoodsFood;

// For food and tickets, called once the diamonds are paid and the reward is granted.
void Bought(GameShopVo& vo) {
  vo.state = 1;
  EventBus::Instance().post(GameEvent::update_base);
  SceneTool::prompt("购买成功");
}
}  // namespace

// Show runs both here and in setData, so the order of the two does not matter; without an offer it
// returns at once.
void ShopRender::Start() {
  _init = true;
  btn->onClick.AddListener(this, [this] { OnBuy(); });
  Show();
}

void ShopRender::setData(std::shared_ptr<GameShopVo> vo) {
  gameShopVo = std::move(vo);
  Show();
}

void ShopRender::Show() {
  if (!gameShopVo) return;
  const GameShopVo& vo = *gameShopVo;
  // A cell can be given another offer later. Boxes set no amount, so the previous offer's text has
  // to go first.
  txt_num->SetText("");
  if (vo.box_type > 0) {
    img_pic->SetSprite("effect", "box" + std::to_string(vo.box_type) + "_1");
  } else if (vo.id == kGoodsFood) {
    img_pic->SetSprite("ui", "food3");
    txt_num->SetText("x" + std::to_string(vo.num));
  } else if (vo.id == kGoodsTickets) {
    img_pic->SetSprite("ui", "quan");
    txt_num->SetText("x" + std::to_string(vo.num));
  } else if (vo.id == kGoodsGold) {
    img_pic->SetSprite("ui", "gold");
    txt_num->SetText("x" + GameTool::getBigStrCHN(vo.num));
  }
  // Switched on again for the same reason: a free offer shown earlier in this cell hid the icon.
  img_gold->GetNode()->SetActive(true);
  if (vo.id == kGoodsGold) {
    txt_gold->SetText("免费");
    img_gold->GetNode()->SetActive(false);
  } else if (vo.buyGold > 0) {
    img_gold->SetSprite("ui", "gold");
    txt_gold->SetText(GameTool::getBigStrCHN(vo.buyGold));
  } else if (vo.buyZuan > 0) {
    img_gold->SetSprite("ui", "zuan");
    txt_gold->SetText(std::to_string(vo.buyZuan));
  }
  btn->GetNode()->SetActive(vo.state != 1);
}

bool ShopRender::PayZuan() { return gameManager->spendZuan(gameShopVo->buyZuan); }

void ShopRender::OnBuy() {
  // A bought offer has no button; a late second press on the same frame buys nothing.
  if (!gameShopVo || gameShopVo->state == 1) return;
  GameManager& gm = *gameManager;
  GameShopVo& vo = *gameShopVo;
  if (vo.id == kGoodsFood) {
    if (PayZuan()) {
      // Food types count from 1 and the reward index from 0, so the daily offer of type 3 grants
      // index 2.
      gm.grantRewards({ChildParamVo::Reward("food", vo.food_type - 1, vo.num)}, 1, false);
      Bought(vo);
    }
  } else if (vo.id == kGoodsTickets) {
    if (PayZuan()) {
      gm.grantRewards({ChildParamVo::Reward("travel", 0, vo.num)}, 1, false);
      Bought(vo);
    }
  } else if (vo.id == kGoodsGold) {
    // Free, so there is no payment step. The reward also carries the cell's world position.
    vo.state = 1;
    ChildParamVo gold = ChildParamVo::Reward("gold", 0, vo.num);
    const Vector3 at = GetNode()->WorldPosition();
    gold.position_x = at.x;
    gold.position_y = at.y;
    gm.grantRewards({gold}, 1, false);
    SceneTool::prompt("购买成功");
  } else if (vo.box_type > 0) {
    bool paid = false;
    // A gold price takes precedence; a box without one is paid in diamonds. A failed payment
    // leaves the state alone, so the offer can be tried again.
    if (vo.buyGold > 0) {
      paid = gm.reduceGold(vo.buyGold);
      if (!paid) SceneTool::prompt("金币不足");
    } else {
      paid = PayZuan();
    }
    if (paid) {
      vo.state = 1;
      gm.grantRewards({ChildParamVo::Reward("petbox", vo.box_type, 1)}, 1, false);
      SceneTool::prompt("购买成功");
    }
  }
  gm.markChanged({SaveRecord::Base, SaveRecord::Shop});
  // Comes last, as the refill may give this cell its offer anew; Show then hides the button of a
  // bought one.
  if (auto* dialog = dynamic_cast<ShopDialog*>(GetParentDialog())) dialog->UpdateData();
}
