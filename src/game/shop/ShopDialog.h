#pragma once

#include "core/state/GameCollections.h"
#include "ui/frame/BaseDialog.h"

class GameManager;
class ListView;
class Text;

// The daily shop: six offers rolled once per local day (two gold boxes priced by the nest
// level, a diamond box, free gold, tickets and food), each bought once. The three box offers
// can be re-rolled ten times a day; the count starts again with the daily roll.
class ShopDialog : public BaseDialog {
 public:
  static constexpr int kRerollsPerDay = 10;
  static constexpr const char* kRerollKey = "shopsx_num";
  static constexpr int kBoxGoldPrice = 3000;  // per nest level and box kind
  static constexpr int kRareBoxChance = 30;   // percent: kind 4 instead of kind 3
  // Goods ids: free gold, travel tickets, pet food.
  static constexpr int kGoodsGold = 1000;
  static constexpr int kGoodsTickets = 1001;
  static constexpr int kGoodsFood = 1002;

  ListView* scrollView_box = nullptr;  // slots 0-2
  ListView* scrollView_sui = nullptr;  // slots 3-5
  Text* txt_num = nullptr;             // re-rolls left, "(n/10)"

  // The re-roll button: asks first, refused once today's re-rolls are spent.
  void OnShuaxin();
  // Both lists again (a cell calls it after a purchase).
  void UpdateData();

  // Today's six offers, as the daily roll makes them.
  static void RollDay(GameManager& gm);
  // Slots 0-2 as a re-roll makes them (fixed prices).
  static void RollBoxes(GameManager& gm);
  // Re-rolls used today (0 when none).
  static int RerollsUsed(const GameManager& gm);
  // The slot holds an offer of the kind that slot sells; OffersValid: every slot does.
  static bool OfferValid(const GameManager& gm, int slot);
  static bool OffersValid(const GameManager& gm);
  // Today's list with its missing or damaged offers made again; the offers that stand and
  // today's re-roll count are kept.
  static void RepairDay(GameManager& gm);

  // The shop opens from the fourth nest on; before, a prompt tells how many are missing.
  bool mayOpen() override;

 protected:
  void Awake() override;
  void initParam() override;

 private:
  void Reroll();
  void ShowRerolls();
  void FillCell(Node* cell, int slot);
};
