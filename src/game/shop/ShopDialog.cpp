/*
 * Builds and keeps the day's six offers in GameManager and shows them in two lists of three. On
 * opening, initParam rolls a new day or repairs a damaged list before the cells are filled from
 * it. A re-roll goes from OnShuaxin through a question to Reroll, which replaces only the three
 * boxes and counts itself in oneMap. The rolling and checking functions are static and work on the
 * GameManager they are given, so they need no open dialog.
 */
#include "game/shop/ShopDialog.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "core/random/RandomSource.h"
#include "core/state/GameManager.h"
#include "core/state/GameShopVo.h"
#include "core/time/TimeTool.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopRender.h"
#include "ui/frame/SceneTool.h"

namespace {
constexpr float kRefreshDelay = 0.1f;
constexpr int kGoodsGold = ShopDialog::kGoodsGold;
constexpr int kGoodsTickets = ShopDialog::kGoodsTickets;
constexpr int kGoodsFood = ShopDialog::kGoodsFood;

// The id is left alone: OfferValid accepts a box only while its id is 0, and goods are told apart
// by id.
std::shared_ptr<GameShopVo> Box(int kind, int gold, int zuan) {
  auto vo = std::make_shared<GameShopVo>();
  vo->box_type = kind;
  vo->buyGold = gold;
  vo->buyZuan = zuan;
  vo->num = 1;
  return vo;
}

std::shared_ptr<GameShopVo> Goods(int id, int num, int zuan, int foodType = 0) {
  auto vo = std::make_shared<GameShopVo>();
  vo->id = id;
  vo->num = num;
  vo->buyZuan = zuan;
  vo->food_type = foodType;
  return vo;
}

// The diamond box: kind 4 with 30 chances in 100, else kind 3.
int RareBoxKind() { return Random::Get().Range(0, 100) < ShopDialog::kRareBoxChance ? 4 : 3; }

void SaveOffers(GameManager& gm) { gm.markChanged(SaveRecord::Shop); }
}  // namespace

// The count is stored as text. Text that does not parse leaves 0, and a negative number is raised
// to 0, so "3" gives 3 while "abc" and "-2" give 0.
int ShopDialog::RerollsUsed(const GameManager& gm) {
  auto found = gm.oneMap.find(kRerollKey);
  if (found == gm.oneMap.end()) return 0;
  int used = 0;
  const std::string& text = found->second;
  std::from_chars(text.data(), text.data() + text.size(), used);
  return used < 0 ? 0 : used;
}

// The slot must be 0 to 5. Whether an offer was bought is not looked at, so a bought one still
// counts as valid and RepairDay keeps it.
bool ShopDialog::OfferValid(const GameManager& gm, int slot) {
  const auto& vo = gm.gameShopVoAry[slot];
  if (!vo) return false;
  if (slot < 3) return vo->box_type > 0 && vo->id == 0 && (vo->buyGold > 0 || vo->buyZuan > 0);
  const int goods[3] = {kGoodsGold, kGoodsTickets, kGoodsFood};
  return vo->id == goods[slot - 3] && vo->num > 0;
}

bool ShopDialog::OffersValid(const GameManager& gm) {
  for (int slot = 0; slot < 6; ++slot)
    if (!OfferValid(gm, slot)) return false;
  return true;
}

// Rolls a whole day, then puts the valid offers back over it. The array copy shares the offer
// objects, so a bought mark survives.
void ShopDialog::RepairDay(GameManager& gm) {
  const GameShopVoArray kept = gm.gameShopVoAry;
  const auto rerolls = gm.oneMap.find(kRerollKey);
  // The text is copied out before RollDay, which erases this entry and would leave the iterator
  // dangling.
  const std::optional<std::string> used =
      rerolls == gm.oneMap.end() ? std::nullopt : std::optional(rerolls->second);
  std::array<bool, 6> valid{};
  for (int slot = 0; slot < 6; ++slot) valid[slot] = OfferValid(gm, slot);
  RollDay(gm);
  for (int slot = 0; slot < 6; ++slot)
    if (valid[slot]) gm.gameShopVoAry[slot] = kept[slot];
  if (used) gm.oneMap[kRerollKey] = *used;
}

// A level below 1 is priced as 1. At level 5 the gold boxes cost 5 * 1 * 3000 = 15000 and 5 * 2 *
// 3000 = 30000.
void ShopDialog::RollDay(GameManager& gm) {
  const int level = gm.GetWoLv() > 0 ? gm.GetWoLv() : 1;
  auto& offers = gm.gameShopVoAry;
  offers[0] = Box(1, level * 1 * kBoxGoldPrice, 0);
  offers[1] = Box(2, level * 2 * kBoxGoldPrice, 0);
  // Drawn once and kept, so that picture and price agree: kind 4 costs 100 diamonds, kind 3 costs
  // 80.
  const int kind = RareBoxKind();
  offers[2] = Box(kind, 0, kind == 4 ? 100 : 80);
  offers[3] = Goods(kGoodsGold, 1000, 0);
  offers[4] = Goods(kGoodsTickets, 10, 100);
  offers[5] = Goods(kGoodsFood, 2, 100, 3);
  gm.shopTime = TimeTool::GetTimeDate();
  // A new day's roll brings a new day's re-rolls.
  gm.oneMap.erase(kRerollKey);
}

// The nest level plays no part here, and the diamond box costs 100 for either kind. Slots 3 to 5,
// shopTime and the re-roll count are not touched.
void ShopDialog::RollBoxes(GameManager& gm) {
  auto& offers = gm.gameShopVoAry;
  offers[0] = Box(1, 1000, 0);
  offers[1] = Box(2, 2000, 0);
  offers[2] = Box(RareBoxKind(), 0, 100);
}

void ShopDialog::Awake() {
  BaseDialog::Awake();
  scrollView_box->SetItemCountFunc([] { return 3; });
  scrollView_box->SetUpdateFunc([this](Node* cell, int i) { FillCell(cell, i); });
  scrollView_sui->SetItemCountFunc([] { return 3; });
  // The second list counts its cells from 0 too, so cell 0 shows slot 3 and cell 2 shows slot 5.
  scrollView_sui->SetUpdateFunc([this](Node* cell, int i) { FillCell(cell, i + 3); });
}

void ShopDialog::FillCell(Node* cell, int slot) {
  auto* render = cell->GetComponent<ShopRender>();
  if (!render) return;
  render->index = slot;
  render->SetParentDialog(this);
  render->setData(gameManager->gameShopVoAry[slot]);
}

void ShopDialog::initParam() {
  GameManager& gm = *gameManager;
  // A saved list that is short of an offer (or damaged) gets those offers again, not gaps;
  // the rest of the day (bought offers, re-rolls used) stands.
  const bool newDay = gm.shopTime < TimeTool::GetTimeDate();
  // A new day takes precedence: RepairDay would carry over yesterday's valid offers and re-roll
  // count.
  if (newDay || !OffersValid(gm)) {
    if (newDay)
      RollDay(gm);
    else
      RepairDay(gm);
    gm.markChanged({SaveRecord::Base, SaveRecord::One});
    SaveOffers(gm);
  }
  ShowRerolls();
  StartCoroutine(TimerDelay::DelayToInvoke([this] { UpdateData(); }, kRefreshDelay));
}

void ShopDialog::ShowRerolls() {
  const int left = kRerollsPerDay - RerollsUsed(*gameManager);
  txt_num->SetText("(" + std::to_string(left < 0 ? 0 : left) + "/" +
                   std::to_string(kRerollsPerDay) + ")");
}

void ShopDialog::OnShuaxin() {
  if (RerollsUsed(*gameManager) >= kRerollsPerDay) {
    SceneTool::prompt("今日刷新次数已用完");
    return;
  }
  // The answer comes later, so the callback holds a reference instead of `this` and re-rolls only
  // if it still leads to the dialog.
  ComponentRef self = Ref();
  // 刷新 beside 取消: declining (or Escape, or a tap outside) spends nothing.
  SceneTool::alert(
      "是否立刻刷新？", "",
      [self] {
        if (auto* dialog = static_cast<ShopDialog*>(self.Get())) dialog->Reroll();
      },
      2, "刷新");
}

void ShopDialog::Reroll() {
  GameManager& gm = *gameManager;
  // Checked again: the question may have stood open across another re-roll.
  const int used = RerollsUsed(gm);
  if (used >= kRerollsPerDay) {
    SceneTool::prompt("今日刷新次数已用完");
    return;
  }
  RollBoxes(gm);
  gm.oneMap[kRerollKey] = std::to_string(used + 1);
  ShowRerolls();
  gm.markChanged(SaveRecord::One);
  SaveOffers(gm);
  // Only the box list is drawn again, since the goods did not change.
  scrollView_box->Refresh();
}

void ShopDialog::UpdateData() {
  scrollView_box->Refresh();
  scrollView_sui->Refresh();
}

// With 2 nests the prompt asks for 4 - 2 = 2 more.
bool ShopDialog::mayOpen() {
  const int nests = GameManager::Instance().GetWoNum();
  if (nests > 3) return true;
  SceneTool::prompt("还需解锁" + std::to_string(4 - nests) + "个小窝");
  return false;
}
