#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

class Text;
class TurnItemRender;

// The reward popup: the one dialog through which the wheel, chests, mini-games, puzzles and
// daily rewards pay a reward list (ParamVo::childParamVos). The cells pop in one after
// another, kRevealSeconds apart; a reward of nothing (an amount of 0) gets no cell. The list is
// paid exactly once per opening: plainly by the claim button or by any close, or doubled once after
// a rewarded video ("turntableitem") that comes while the list is still unpaid. action1 runs after
// a plain claim, action2 after the doubled one, closeBackAction whenever it closes. An opener's
// paramStr is shown as a note over the cells (what ended a game).
//
// There is one popup; a list offered while another is showing unpaid waits and shows when
// that one has been paid and closed (Present). A list shown directly over an unpaid one
// settles the unpaid one first (paid plainly, its callbacks run), so no list is ever lost.
class TurntableItemDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "prefab/scene/game/dialog#TurntableItemDialog";
  static constexpr float kCellWidth = 100;
  static constexpr float kRowPadding = 20;
  static constexpr float kRevealSeconds = 0.2f;

  Node* jlObj = nullptr;  // the cell template (hidden)
  Node* jlCtn = nullptr;  // the row of cells
  // The opener's note over the cells (ParamVo::paramStr, "踩到炸弹了"); empty without one.
  Text* txt_note = nullptr;
  std::vector<TurnItemRender*> renderAry;
  bool isGetJL = true;  // this opening's list has been paid

  // Shows `vo`'s list now, or queues it behind the unpaid list on screen.
  void Present(std::shared_ptr<ParamVo> vo);
  // Lists waiting behind the one on screen.
  size_t WaitingCount() const { return waiting_.size(); }

  // The claim button: pays the list once, then closes. Refused while a video is on screen.
  void onClickLinqu();
  // The double button: asks for a rewarded video; its reward pays the list twice, once.
  void onClickDouble();
  // Any close pays an unpaid list plainly first.
  void hide(bool isDestroy = false) override;
  // The game is ending: the list on screen and every list waiting are paid plainly now (a
  // list offered is owed), without their callbacks. The popup stays as it is.
  void SettleAll();

 protected:
  void Awake() override;
  void initParam() override;

 private:
  void Pay(int multiplier);
  void OnDoubleReward(int opening);
  void CancelReveals();
  void ShowCells();
  void ShowNextWaiting();

  std::shared_ptr<ParamVo> current_;  // the list of this opening
  std::deque<std::shared_ptr<ParamVo>> waiting_;
  std::vector<TaskHandle> reveals_;
  RewardedVideoRequest doubleRequest_;
  int opening_ = 0;
  bool closing_ = false;
};

// Keeps vo's rewards owed in the save until the popup pays them (the caller saves the base
// record with what counts the reward, in the same frame).
void KeepOwedUntilPaid(ParamVo& vo);
// How features pay a reward list: shows it in the shared popup
// (SceneTool::Get().turntableItemDialog, made in the top dialog layer on first use) or queues it
// behind the list on screen. With no popup to show it (no dialog layers yet) the list is paid
// plainly at once and its action1 and closeBackAction run, so nothing is lost; false then.
bool ShowRewardList(std::shared_ptr<ParamVo> vo);

// Settles the shared popup's unpaid lists (TurntableItemDialog::SettleAll); the app calls it
// before its last save, so quitting with a reward on screen does not lose it.
void SettleRewardLists();
