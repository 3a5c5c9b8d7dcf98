#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tools/ChildParamVo.h"
#include "ui/ads/RewardedVideoRequest.h"
#include "ui/frame/BaseDialog.h"

struct GkVo;
class Text;
class Button;
class GkLevel;

// The puzzle dialog: shows one level at a time. It loads the level's template "GK<id>" into
// its content area, titles it from the level table, sells the hint for a rewarded video and,
// on the first success the level reports to it, pays the puzzle reward through the reward popup and
// records the level as solved.
class NaodongDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "prefab/scene/game/dialog#NaodongDialog";
  static constexpr const char* kHintPlacement = "naots";
  static constexpr const char* kMissingPrompt = "这道题还没准备好，换一道试试吧";
  static constexpr const char* kExpiredPrompt = "事件已过期";
  static constexpr float kRewardDelay = 0.5f;
  static constexpr int kRewardZuan = 15;

  Node* gameCtn = nullptr;
  Text* txt_title = nullptr;
  Button* btn_tishi = nullptr;
  Button* btn_close = nullptr;
  Node* gkGameObj = nullptr;
  std::shared_ptr<GkVo> gkVo;

  // The template key of a level ("prefab/gk#GK1001").
  static std::string LevelKey(int id);
  // Opens level `id` (what "open_naodong" does). A level with no table row or no template,
  // or an offered entry that has expired, is refused with a prompt and the entry is left as
  // it was. Returns the dialog when it opened.
  static NaodongDialog* Open(int id);

  // The hint button: the hint costs one rewarded video.
  void onTishi();
  // The puzzle reward: 15 diamonds, building-skin fragments (two draws of 3..6), a pet box.
  static std::vector<ChildParamVo> chulijiangli();

 protected:
  void Awake() override;
  void Start() override;
  void initParam() override;
  void disableParam() override;
  // Keys and typed text go to the level on show.
  bool takeKey(int sdlKey) override;
  bool takeText(const std::string& text) override;

 private:
  GkLevel* level() const;
  void onHintPaid();
  // The loaded level `id` reports success.
  void onLevelSolved(int id);
  // The steps after the success prompt, for the level solved (captured with the notice).
  void finishSolve(std::shared_ptr<GkVo> level);
  // Hands the reward list to the reward popup, which pays it once and then runs the close
  // action.
  void payReward(std::shared_ptr<ParamVo> vo);
  void settlePendingSolve();
  void loadLevel(int id);
  void refuse(const std::string& prompt);

  int opening_ = 0;      // counts the openings, so a late close belongs to its own
  bool solved_ = false;  // the open level has reported success
  TaskHandle solveTask_;
  std::shared_ptr<GkVo> solvedLevel_;
  RewardedVideoRequest hintRequest_;
};
