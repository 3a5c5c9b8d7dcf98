#include "minigames/puzzles/frame/NaodongDialog.h"

#include <spdlog/spdlog.h>

#include "core/config/ConfigManager.h"
#include "core/config/GkVo.h"
#include "core/state/GameManager.h"
#include "core/state/SaveStore.h"
#include "core/time/TimeTool.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/puzzles/frame/GkLevel.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
// The offered puzzle entry of a level, if any.
std::shared_ptr<GameGkVo> EntryOf(int id) {
  for (const auto& entry : GameManager::Instance().gameGkVoAry)
    if (entry->type == GameGkVo::kPuzzle && entry->gkVo && entry->gkVo->id == id) return entry;
  return nullptr;
}
}  // namespace

std::string NaodongDialog::LevelKey(int id) { return "prefab/gk#GK" + std::to_string(id); }

NaodongDialog* NaodongDialog::Open(int id) {
  GameManager& gm = GameManager::Instance();
  if (!gm.configManager->GetGkVo(id) || !TemplateLibrary::Instance().Has(LevelKey(id))) {
    spdlog::error("puzzle level {} has no table row or no template", id);
    SceneTool::prompt(kMissingPrompt);
    return nullptr;
  }
  // Only an unfinished entry can expire. A finished one opens whatever its time, and so does a
  // level with no entry.
  if (auto entry = EntryOf(id);
      entry && entry->state != GameGkVo::kFinished && entry->time < TimeTool::GetTimeStamp()) {
    SceneTool::prompt(kExpiredPrompt);
    return nullptr;
  }
  auto* dialog = dynamic_cast<NaodongDialog*>(SceneTool::GetDialog(kPath));
  if (!dialog) return nullptr;
  dialog->show(std::make_shared<ParamVo>(id));
  return dialog;
}

void NaodongDialog::Awake() {
  BaseDialog::Awake();
  isHitHide = false;
}

void NaodongDialog::Start() {
  btn_tishi->onClick.AddListener(this, [this] { onTishi(); });
  btn_close->onClick.AddListener(this, [this] { hide(false); });
}

void NaodongDialog::initParam() {
  // Opening over a level whose reward step still waits (shown again without a close) settles
  // that level first.
  settlePendingSolve();
  // Marks reward popups from earlier openings as outdated, so closing one of them does not close
  // this level.
  ++opening_;
  solved_ = false;
  if (gkGameObj) {
    gkGameObj->Destroy();
    gkGameObj = nullptr;
  }
  loadLevel(paramVo ? paramVo->paramInt : 0);
}

void NaodongDialog::loadLevel(int id) {
  gkVo = configManager ? configManager->GetGkVo(id) : nullptr;
  if (!gkVo) return refuse(kMissingPrompt);
  txt_title->SetText(gkVo->title);
  std::vector<std::string> problems;
  Node* level = nullptr;
  try {
    level = TemplateLibrary::Instance().Instantiate(LevelKey(id), gameCtn, &problems);
  } catch (const TemplateError& e) {
    spdlog::error("{}", e.what());
    problems.push_back(e.what());
  }
  auto* code = level ? level->GetComponent<GkLevel>() : nullptr;
  if (level && (!problems.empty() || !code || !code->TemplateProblems().empty())) {
    level->Destroy();
    level = nullptr;
  }
  if (!level) return refuse(kMissingPrompt);
  level->SetAnchoredPosition({0, 0});
  code->levelId = id;
  code->solved.AddListener(this, [this](int solvedId) { onLevelSolved(solvedId); });
  gkGameObj = level;
}

void NaodongDialog::refuse(const std::string& prompt) {
  gkVo = nullptr;
  SceneTool::prompt(prompt);
  // Closing from inside the opening would be undone by the opening's own animation.
  StartCoroutine(TimerDelay::DelayToInvoke(
      [this] {
        if (isShow() && !gkGameObj) hide(false);
      },
      0));
}

void NaodongDialog::disableParam() {
  // Comes first, while the dialog's state is still that of the solved level.
  settlePendingSolve();
  hintRequest_.Cancel();
  BaseDialog::disableParam();
  if (gkGameObj) {
    gkGameObj->Destroy();
    gkGameObj = nullptr;
  }
}

GkLevel* NaodongDialog::level() const {
  return gkGameObj ? gkGameObj->GetComponent<GkLevel>() : nullptr;
}

bool NaodongDialog::takeKey(int sdlKey) {
  GkLevel* code = level();
  return code && code->onKeyboard(sdlKey);
}

bool NaodongDialog::takeText(const std::string& text) {
  GkLevel* code = level();
  return code && code->onTyped(text);
}

void NaodongDialog::settlePendingSolve() {
  // A success whose reward step is still waiting is completed now, for the level it was.
  if (!IsRunning(solveTask_)) return;
  // Stopped before finishing, otherwise the delayed step would pay the same level again.
  StopCoroutine(solveTask_);
  finishSolve(solvedLevel_);
}

void NaodongDialog::onTishi() {
  if (!gkVo) return;
  hintRequest_.Ask(kHintPlacement, 0, [this] { onHintPaid(); });
}

void NaodongDialog::onHintPaid() {
  if (!isShow() || !gkVo) return;
  gameManager->gkNum += 1;
  gameManager->markChanged(SaveRecord::Base);
  SceneTool::alert(gkVo->cont);
}

void NaodongDialog::onLevelSolved(int id) {
  // Only the first notice of the level on show counts; repeats would pay again, and a level
  // that is no longer the one on show is not paid for.
  if (!isShow() || !gkVo || !gkGameObj || solved_ || id != gkVo->id) return;
  solved_ = true;
  solvedLevel_ = gkVo;
  SceneTool::prompt(gkVo->gcont);
  solveTask_ = StartCoroutine(TimerDelay::DelayToInvoke(
      [this, level = gkVo] {
        solveTask_ = {};
        finishSolve(level);
      },
      kRewardDelay));
  if (!solveTask_.Valid()) finishSolve(gkVo);
}

void NaodongDialog::finishSolve(std::shared_ptr<GkVo> level) {
  solvedLevel_ = nullptr;
  if (!level) return;
  // A level solved before (opened again by its event) is not paid or counted again.
  if (auto entry = EntryOf(level->id); entry && entry->state == GameGkVo::kFinished) return;
  auto vo = std::make_shared<ParamVo>(chulijiangli());
  // Claiming closes the puzzle dialog, unless it has moved on to another opening meanwhile.
  vo->closeBackAction = [ref = Ref(), opening = opening_] {
    auto* self = dynamic_cast<NaodongDialog*>(ref.Get());
    if (self && self->isShow() && self->opening_ == opening) self->hide(false);
  };
  // The reward stays owed in the same write that records the level, until the popup pays it.
  KeepOwedUntilPaid(*vo);
  payReward(vo);
  gameManager->addGameGKVo(level, GameGkVo::kFinished);
  gameManager->markChanged({SaveRecord::Gk, SaveRecord::Base});
  DataTool::reachChengjiu(GameConst::cj_6, 1);
}

void NaodongDialog::payReward(std::shared_ptr<ParamVo> vo) { ShowRewardList(std::move(vo)); }

std::vector<ChildParamVo> NaodongDialog::chulijiangli() {
  std::vector<ChildParamVo> list;
  // The fixed diamonds come first, followed by whatever the skin and pet box draws return.
  list.push_back(ChildParamVo::Reward("zuan", 0, kRewardZuan));
  for (auto& skin : DataTool::getBuildSkinAry(3, 6, 2)) list.push_back(std::move(skin));
  for (auto& box : DataTool::getPetBox()) list.push_back(std::move(box));
  return list;
}
