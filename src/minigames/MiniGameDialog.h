#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/tools/ChildParamVo.h"
#include "ui/frame/BaseDialog.h"

class Node;
class Text;

// What the three mini-games share: a start button (visible while no game runs), the close
// button's rule (closes at once between games, asks "还在游戏中，是否关闭界面" during one; the
// game stands still while it asks, and carries on when the player stays), the offered entry a
// game consumes when it starts, and the payout through the reward popup, whose buttons take no
// press for the first kResultHold seconds, so a tap meant for the game cannot claim.
//
// Each opening is a session. Closing ends it: the game's delayed calls stop, its tweens are
// killed (StopPlay), and any callback made for the session (Guard, After) does nothing when it
// arrives later. A game ends once (EndOnce) and a closed game never pays.
class MiniGameDialog : public BaseDialog {
 public:
  static constexpr const char* kLeavePrompt = "还在游戏中，是否关闭界面";
  static constexpr float kResultHold = 1.0f;

  Node* btn_start = nullptr;
  Text* txt_num = nullptr;

  // The close button: closes at once while the start button shows; otherwise asks first.
  void hide(bool isDestroy = false) override;
  // The plain close, without asking.
  void CloseNow();
  // The session of the current opening (a new number each time the game closes).
  int Session() const { return session_; }
  bool GameEnded() const { return ended_; }
  // Asking whether to leave the game in progress (the game stands still meanwhile).
  bool Asking() const { return asking_; }

  // Plays a sound by key ("audio/shui") on the app's effect channel when the player has sound
  // on; a hook set here replaces it (tests record the keys).
  static void PlaySound(const std::string& key);
  static void SetSoundHook(std::function<void(const std::string&)> hook);

  // The reward list every mini-game pays after `first`: with a 30 % chance one food and the
  // fragments of one draw of oneLow..oneHigh, otherwise two draws of twoLow..twoHigh; then one
  // pet box.
  static std::vector<ChildParamVo> RewardList(ChildParamVo first, int oneLow, int oneHigh,
                                              int twoLow, int twoHigh);

 protected:
  void Awake() override;
  void initParam() override;
  void disableParam() override;
  // Stops what the game animates (its own tweens and animations); the session has ended.
  virtual void StopPlay() {}

  // `fn` wrapped so that it does nothing once this session is over.
  std::function<void()> Guard(std::function<void()> fn);
  // Calls `fn` after `seconds` of game time unless the session ends first.
  void After(float seconds, std::function<void()> fn);
  // Marks the game of this session ended; false when it already was (end once, pay once).
  bool EndOnce();
  // Removes the first offered entry of `type` and writes the level records.
  void ConsumeEntry(int type);
  // Opens the reward popup with `rewards` and, when not empty, `note` over them (what ended the
  // game); its close closes this game, and a doubled claim sends the analytics event
  // `doubledEvent` when the server address is set.
  void PayOut(std::vector<ChildParamVo> rewards, const std::string& doubledEvent,
              const std::string& note = "");
  // Saves the high scores and writes the save.
  void SaveHighScores();

 private:
  void AskToLeave();
  void StayInGame();
  // The reward popup's buttons take presses again.
  void ReleaseResult();

  int session_ = 0;
  bool ended_ = false;
  bool asking_ = false;
  ComponentRef resultHold_;  // the group holding the popup's buttons, while it holds
};
