/*
 * Carries one mini-game opening from the start button to the reward popup and the close. A session
 * number ties the steps together: Guard stores the current one in each callback and disableParam
 * raises it, so late timers and popup answers fall away. Leaving mid-game pauses the node while an
 * alert asks; a payout ends in CloseNow, which skips that question.
 */
#include "minigames/MiniGameDialog.h"

#include <algorithm>

#include "core/random/RandomSource.h"
#include "core/state/GameContext.h"
#include "core/state/GameManager.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
// The sound hook of one game (tests record the keys through it).
struct SoundHook {
  std::function<void(const std::string&)> hook;
};

// The hook belongs to the current GameContext; the returned reference lets SetSoundHook assign
// through it.
std::function<void(const std::string&)>& soundHook() {
  return GameContext::Current().part<SoundHook>().hook;
}
}  // namespace

void MiniGameDialog::PlaySound(const std::string& key) {
  if (soundHook()) {
    soundHook()(key);
  } else if (App* app = App::Current()) {
    app->PlayClickSound(key);  // the app's effect channel, when the player has sound on
  }
}

void MiniGameDialog::SetSoundHook(std::function<void(const std::string&)> hook) {
  soundHook() = std::move(hook);
}

void MiniGameDialog::Awake() {
  BaseDialog::Awake();
  isHitHide = false;
}

void MiniGameDialog::initParam() {
  ended_ = false;
  txt_num->SetText("");
  btn_start->SetActive(true);
}

void MiniGameDialog::disableParam() {
  // Raised first, so callbacks of the closing session are already void during the steps below: one
  // made in session 3 now compares 3 with 4 and does nothing.
  ++session_;
  StayInGame();  // the close animation below must run
  // The timer that would free the popup's buttons ends with this session, so they are freed here.
  ReleaseResult();
  // Every delayed call, timer and tween of the game's view goes, with no callbacks; the close
  // animation the frame starts after this is not touched.
  GetNode()->CancelRunning();
  StopPlay();
  BaseDialog::disableParam();
}

void MiniGameDialog::hide(bool isDestroy) {
  if (!isShow()) return;
  // A hidden start button is what counts as a game in progress; while it shows, no question is
  // asked.
  if (btn_start->ActiveSelf()) {
    BaseDialog::hide(isDestroy);
    return;
  }
  AskToLeave();
}

void MiniGameDialog::AskToLeave() {
  if (asking_) return;
  asking_ = true;
  GetNode()->SetProcessMode(ProcessMode::Paused);
  SceneTool::alert(kLeavePrompt, "", Guard([this] { CloseNow(); }), 2);
  // Cancel, Escape or a tap outside: the game carries on where it stood.
  AlertDialog* ask = SceneTool::GetAlertDialog();
  // With no alert up nobody could answer, so the pause is lifted at once.
  if (!ask || !ask->isShow() || !ask->paramVo) return StayInGame();
  ask->paramVo->closeBackAction = Guard([this] { StayInGame(); });
}

void MiniGameDialog::StayInGame() {
  if (!asking_) return;
  asking_ = false;
  if (GetNode()->GetProcessMode() == ProcessMode::Paused)
    GetNode()->SetProcessMode(ProcessMode::Inherit);
}

void MiniGameDialog::CloseNow() {
  if (isShow()) BaseDialog::hide(false);
}

std::function<void()> MiniGameDialog::Guard(std::function<void()> fn) {
  // A reference, not the bare pointer: the dialog may be gone when the callback fires, and fn,
  // which may hold this, runs only after the lookup and the session check pass.
  ComponentRef self = Ref();
  return [self, session = session_, fn = std::move(fn)] {
    auto* dialog = dynamic_cast<MiniGameDialog*>(self.Get());
    if (dialog && dialog->session_ == session) fn();
  };
}

void MiniGameDialog::After(float seconds, std::function<void()> fn) {
  StartCoroutine(TimerDelay::DelayToInvoke(Guard(std::move(fn)), seconds));
}

bool MiniGameDialog::EndOnce() {
  if (ended_) return false;
  ended_ = true;
  return true;
}

void MiniGameDialog::ConsumeEntry(int type) {
  GameManager& gm = GameManager::Instance();
  auto& list = gm.gameGkVoAry;
  // Null entries are skipped and just the first match goes: of two entries with one type, the
  // second stays.
  auto found = std::find_if(list.begin(), list.end(),
                            [type](const auto& entry) { return entry && entry->type == type; });
  if (found != list.end()) list.erase(found);
  gm.markChanged(SaveRecord::Gk);
}

void MiniGameDialog::SaveHighScores() {
  GameManager& gm = GameManager::Instance();
  gm.markChanged(SaveRecord::MinGame);
}

std::vector<ChildParamVo> MiniGameDialog::RewardList(ChildParamVo first, int oneLow, int oneHigh,
                                                     int twoLow, int twoHigh) {
  std::vector<ChildParamVo> list{std::move(first)};
  std::vector<ChildParamVo> skins;
  // A roll of 29 adds a food and one skin draw; a roll of 30 gives no food but two draws.
  if (Random::Get().Range(0, 100) < 30) {
    list.push_back(DataTool::getRandomFood());
    skins = DataTool::getBuildSkinAry(oneLow, oneHigh, 1);
  } else {
    skins = DataTool::getBuildSkinAry(twoLow, twoHigh, 2);
  }
  list.insert(list.end(), skins.begin(), skins.end());
  std::vector<ChildParamVo> box = DataTool::getPetBox();
  list.insert(list.end(), box.begin(), box.end());
  return list;
}

void MiniGameDialog::PayOut(std::vector<ChildParamVo> rewards, const std::string& doubledEvent,
                            const std::string& note) {
  auto vo = std::make_shared<ParamVo>(std::move(rewards));
  if (!note.empty()) vo->paramStr = note;
  vo->closeBackAction = Guard([this] { CloseNow(); });
  // Needs no Guard: it holds its own copy of the event name and touches nothing of the dialog.
  vo->action2 = [doubledEvent] {
    if (!GameManager::dadianurl.empty()) AnalyticsSink::Get().send(doubledEvent);
  };
  ShowRewardList(std::move(vo));
  // The result's buttons wait a moment: taps meant for the game may still be coming.
  BaseDialog* popup = SceneTool::TurntableItemDialog();
  if (!popup || !popup->isShow() || !popup->animCtn) return;
  auto* group = popup->animCtn->GetComponent<CanvasGroup>();
  if (!group) group = popup->animCtn->AddComponent<CanvasGroup>();
  group->interactable = false;
  resultHold_ = group->Ref();
  After(kResultHold, [this] { ReleaseResult(); });
}

void MiniGameDialog::ReleaseResult() {
  // An empty or dead reference casts to null, so a second release, by timer or close, changes
  // nothing.
  if (auto* group = dynamic_cast<CanvasGroup*>(resultHold_.Get())) group->interactable = true;
  resultHold_ = {};
}
