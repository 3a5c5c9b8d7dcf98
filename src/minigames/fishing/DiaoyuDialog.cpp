/*
 * Plays a fishing round as a chain of delayed steps: the start button schedules a bite, the shadow
 * swims to the splash, the marker runs, and a reel draws the outcome. A miss goes straight on to
 * the next bite, while a catch first shows the fish and continues when that dialog closes. The
 * chain ends in GameOver once num, the casts left, reaches zero. isStart, moveSp and canReel_
 * carry the phase between steps, and Update only moves the marker.
 */
#include "minigames/fishing/DiaoyuDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/config/ConfigManager.h"
#include "core/config/FishVo.h"
#include "core/random/RandomSource.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"
#include "core/tools/GameConst.h"
#include "core/tools/GameTool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/InfoDialog.h"
#include "ui/frame/SceneTool.h"
#include "ui/widgets/Effect.h"

namespace {
constexpr const char* kInfoPath = "prefab/scene/game/dialog#InfoDialog";

// Keeps the dialog it finds in SceneTool, so later calls can take the first return; null when the
// path yields no InfoDialog.
InfoDialog* FishInfoDialog() {
  if (InfoDialog* info = SceneTool::GetInfoDialog()) return info;
  auto* info = dynamic_cast<InfoDialog*>(SceneTool::GetTopDialog(kInfoPath));
  if (info) SceneTool::Get().infoDialog = info->Ref();
  return info;
}
}  // namespace

void DiaoyuDialog::Awake() {
  MiniGameDialog::Awake();

  yu->GetNode()->SetActive(false);
  shuihuaPos = shuihua->GetNode()->AnchoredPosition();
  txt_time->SetText("");
  tran_caozuo->SetActive(false);
}

void DiaoyuDialog::initParam() {
  MiniGameDialog::initParam();
  tran_caozuo->SetActive(false);
  yu->GetNode()->SetActive(false);
  shuihua->play(true, true, -1, 0);
  txt_time->SetText(std::to_string(kCasts));
  const int high = GameManager::Instance().gameMinGameVo->dyHighScore;
  txt_maxscore->SetText("最高分：" + std::to_string(high));
  score = 0;
  txt_score->SetText("0");
  img_succ->GetNode()->SetLocalScale(0.f);
  isStart = false;
  moveSp = -1;
  canReel_ = false;
}

void DiaoyuDialog::disableParam() {
  isStart = false;
  moveSp = -1;
  canReel_ = false;
  MiniGameDialog::disableParam();
  shuihua->stop();
}

void DiaoyuDialog::StopPlay() {
  Tweens::Kill(yu->GetNode());
  Tweens::Kill(img_succ->GetNode());
}

void DiaoyuDialog::onClickStart() {
  // The button is hidden at once but isStart turns true only 0.3 s later, so the ActiveSelf test
  // is what stops a second press in between from using another entry.
  if (!isShow() || isStart || !btn_start->ActiveSelf()) return;
  ConsumeEntry(GameGkVo::kFishing);
  btn_start->SetActive(false);
  After(0.3f, [this] {
    isStart = true;
    num = kCasts;
    txt_time->SetText(std::to_string(num));
    NextBite(0.5f, 1.5f);
  });
}

void DiaoyuDialog::NextBite(float low, float high) {
  After(static_cast<float>(Random::Get().Uniform(low, high)), [this] { Bite(); });
}

void DiaoyuDialog::Bite() {
  RandomSource& random = Random::Get();
  float x = static_cast<float>(random.Range(-221, 212));
  // Keeps the start away from the middle: an x of -40 becomes 100, while -150 stays.
  if (x > -100 && x < 100) x = 100;
  const float y = shuihuaPos.y - 300 + static_cast<float>(random.Range(10, 50));
  Node* shadow = yu->GetNode();
  shadow->SetActive(true);
  shadow->SetAnchoredPosition({x, y});
  shadow->SetLocalScale(Vector3{1, x < 0 ? -1.f : 1.f, 1});
  const Vector2 d{x - shuihuaPos.x, y - shuihuaPos.y};
  shadow->SetLocalRotation(static_cast<float>(std::atan2(d.y, d.x) * 180 / std::numbers::pi));
  yu->SetAlpha(0);
  Tweens::Fade(yu, 0.3f, 0.2f);
  Tweens::AnchorPos(shadow, shuihuaPos, 0.5f).OwnedBy(this).OnComplete(Guard([this] {
    OnArrived();
  }));
}

// Kinds 1 to 3 come out above the cap (285, 205, 125) and get 120; kind 4 gets 45.
int DiaoyuDialog::ZoneWidth(int biteType) { return std::min(365 - 80 * biteType, 120); }

void DiaoyuDialog::OnArrived() {
  tran_caozuo->SetActive(true);
  yu->GetNode()->SetActive(false);
  type = static_cast<int>(Random::Get().Range(1, 5));
  const int w = ZoneWidth(type);
  // Half the width is kept free at each end: for width 120 the centre is drawn between -92 and 92.
  const int c = static_cast<int>(Random::Get().Range(w / 2 - kBarHalf, kBarHalf - w / 2));
  for (Node* zone : {tran_jd, tran_hk}) {
    if (!zone) continue;
    zone->SetSize({static_cast<float>(w), 120});
    zone->SetAnchoredPosition({static_cast<float>(c), 0});
  }
  // The edge markers sit on the zone's edges (children of tran_hk).
  tran_left->SetAnchoredPosition({-w / 2.f, 0});
  tran_right->SetAnchoredPosition({w / 2.f, 0});
  moveDirt = {1, 0};
  // Added once per Update call, whatever the frame time: 12 for kinds 1 and 2, 13.5 for 3, 18 for
  // 4.
  moveSp = std::max(4.5f * type, 12.f);
  canReel_ = true;
}

void DiaoyuDialog::Update(float) {
  if (!isStart || moveSp == -1) return;
  Vector2 at = huakuai->AnchoredPosition();
  at.x += moveDirt.x * moveSp;
  at.y += moveDirt.y * moveSp;
  huakuai->SetAnchoredPosition(at);
  if (at.x >= kMarkerEdge) moveDirt = {-1, 0};
  if (at.x <= -kMarkerEdge) moveDirt = {1, 0};
}

bool DiaoyuDialog::InZone() const {
  // World positions put all three on one scale, since the edge markers' anchored positions are
  // relative to a zone that moves from bite to bite.
  const float x = huakuai->WorldPosition().x;
  return tran_left->WorldPosition().x <= x && x <= tran_right->WorldPosition().x;
}

int DiaoyuDialog::DrawOutcome(int biteType, bool inZone, const std::array<int, 5>& weights) {
  std::array<int, 5> w = weights;
  // Replaces the caller's first weight, so the miss weight depends on the zone alone. For kind 4
  // with the default weights, quality 4 has 5 chances in 85 inside the zone (1 + 4) and 1 in 106
  // outside.
  w[0] = inZone ? 15 : 40;
  const int a = inZone ? 4 : 0;
  int total = a;
  for (int v : w) total += v;
  const int r = static_cast<int>(Random::Get().Range(0, total));
  int run = 0;
  for (int i = 0; i < 5; ++i) {
    run += w[i];
    const bool bonus = ((i == 1 || i == 2) && (biteType == 1 || biteType == 2)) ||
                       (i == 3 && biteType == 3) || (i == 4 && biteType == 4);
    if (bonus) run += a;
    if (run > r) return i;
  }
  return 0;
}

void DiaoyuDialog::onDiaoyu() {
  if (!isShow() || !isStart || !canReel_) return;
  // Cleared before anything else so that a second tap on this bite can't spend another cast;
  // OnArrived sets it again.
  canReel_ = false;
  moveSp = 0;
  const int outcome = DrawOutcome(type, InZone(), fishGLAry);
  num -= 1;
  txt_time->SetText(std::to_string(num));
  img_succ->SetSprite("img", outcome > 0 ? kCatchPicture : kMissPicture);
  img_succ->GetNode()->SetLocalScale(0.f);
  Tweens::Scale(img_succ->GetNode(), 1.f, 0.2f).OwnedBy(this).OnComplete(Guard([this, outcome] {
    OnResultShown(outcome);
  }));
}

void DiaoyuDialog::OnResultShown(int outcome) {
  if (outcome > 0) {
    After(0.8f, [this, outcome] { Catch(outcome); });
    return;
  }
  // Must finish before the next bite brings the panel back: the wait below is at least 1.5 s,
  // against 0.8 s here.
  After(0.8f, [this] {
    tran_caozuo->SetActive(false);
    img_succ->GetNode()->SetLocalScale(0.f);
  });
  if (num <= 0)
    GameOver();
  else
    NextBite(1.5f, 2.5f);
}

void DiaoyuDialog::Catch(int quality) {
  img_succ->GetNode()->SetLocalScale(0.f);
  GameManager& gm = GameManager::Instance();
  const auto fishes = gm.configManager->getFishVoAry(quality);
  if (fishes.empty()) {  // no fish of that quality configured: the cast still counts
    AfterCatch(0);
    return;
  }
  const auto fish = fishes[static_cast<size_t>(Random::Get().Range(0, fishes.size()))];
  // Asked before addFish, or a new fish would already count as held.
  if (!gm.existFish(fish->id)) DataTool::reachChengjiu(GameConst::cj_7, 1);
  gm.addFish(fish->id);
  gm.markChanged(SaveRecord::Fish);
  PlaySound("audio/shui");
  After(0.2f, [this, fish] {
    const std::string text = "收获##ui##fi_" + fish->img +
                             "##<color=" + GameTool::GetQuColor(fish->type) + ">" + fish->sname +
                             "</color>";
    auto vo = std::make_shared<ParamVo>();
    vo->paramStr = text;
    const int value = fish->type;
    // The round goes on only through AfterCatch, so it is called on closing, or directly below
    // when there is no dialog.
    vo->closeBackAction = Guard([this, value] { AfterCatch(value); });
    InfoDialog* info = FishInfoDialog();
    if (!info) {
      AfterCatch(value);
      return;
    }
    info->GetNode()->SetAsLastSibling();
    info->show(vo);
  });
}

void DiaoyuDialog::AfterCatch(int quality) {
  score += 50 * quality;
  txt_score->SetText(std::to_string(score));
  tran_caozuo->SetActive(false);
  if (num <= 0)
    GameOver();
  else
    NextBite(0.5f, 1.5f);
}

void DiaoyuDialog::GameOver() {
  if (!EndOnce()) return;
  isStart = false;
  moveSp = -1;
  canReel_ = false;
  GameManager& gm = GameManager::Instance();
  score = std::max(score, 0);
  gm.gameMinGameVo->dyHighScore = std::max(gm.gameMinGameVo->dyHighScore, score);
  SaveHighScores();
  txt_maxscore->SetText("最高分：" + std::to_string(gm.gameMinGameVo->dyHighScore));
  // Each 50 points make 2 diamonds, with no remainder: a score of 350 pays 14.
  PayOut(RewardList(ChildParamVo::Reward("zuan", 0, score / 25), 3, 6, 2, 3), "diaoyu_3");
}
