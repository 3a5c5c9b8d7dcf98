#pragma once

#include <string>
#include <vector>

#include "core/tools/ChildParamVo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Vector.h"

class Image;
class Pingpong;
class ScrollRect;
class Text;
class Wo;

// The role mode's travel panel: send the character travelling for 3 tickets or working for
// 6 stamina. Each trip writes the travel log, brings a treasure chest whose random reward is
// paid through the reward popup, and may hand out a time-limited travel event (a puzzle level
// or a mini-game) listed in the event list. A trip's chest opens by itself; the work chest
// waits for its open control.
//
// The chest is owed from the moment its trip is paid for: the pending chest ("travel_xiang"
// in the one-off flags: "1" trip, "2" work) is saved together with the spend and cleared only
// when the chest opens into the reward popup. A chest left unopened (role mode left during its
// animation, the game closed) waits, closed, the next time the panel is shown, also after a
// restart; while one waits no new trip starts. The open control opens only a pending chest,
// once.
class TravelEventUI : public Behaviour {
 public:
  static constexpr int kTicketCost = 3;
  static constexpr int kStaminaCost = 6;
  static constexpr const char* kPendingChestKey = "travel_xiang";
  static constexpr const char* kTripChest = "1";
  static constexpr const char* kWorkChest = "2";
  static constexpr int kHyphens = 49;

  Node* btn_quan = nullptr;
  Node* btn_tl = nullptr;
  Pingpong* tl_pp = nullptr;  // the work button's dot: no tickets left, stamina for a shift
  Text* txt_travel = nullptr;
  ScrollRect* scrollView_travel = nullptr;
  Pingpong* img_ts = nullptr;
  Image* img_xiang = nullptr;
  Node* btn_xiang = nullptr;   // the chest's open control
  Node* img_walker = nullptr;  // the travelling character, out on the road while a trip runs

  std::string travelStr;
  Vector2 xiang_pos;
  bool yunxing = false;
  int tripsMade = 0;  // trips and shifts started in this run
  int suitGL = 0;

  // Role mode entered / left (the main view calls these).
  void initParam();
  void disableParam();

  void onClickQuan();
  void onClickTl();
  void onOpenEvent();
  void onBackHome();
  void onOpenBox();

  // Writes the log of a trip (1 travel, 2 work) and may add a travel event.
  void showText(int type);
  // The reward of a chest.
  static std::vector<ChildParamVo> ChestReward();
  // The kind of chest owed, or "" when none.
  static std::string PendingChest();
  bool IsOpening() const { return opening_; }

 protected:
  void Awake() override;

 private:
  void SetPendingChest(const char* kind);
  void ShowWaitingChest();
  void HideChest();
  void ChestOpened();
  void StartHintWhenPending();
  void ShowWorkHint();
  void ShowLog();
  void Walk(bool out);
  // The locked nest of an open region with the lowest place on the board, if any.
  static const Wo* NextNestToBuy();

  bool opening_ = false;
};
