/*
 * Runs a timed tapping round. onClickStart hides the button and, after a short delay, qidong
 * starts the figure and ball tweens; while isStartMove is set, Update counts the clock down and
 * onClickQiu counts taps and recomputes the gold. The end of the ball's tween calls EndRun, which
 * saves the high score and pays out. StopPlay kills the tweens and puts both nodes back.
 */
#include "minigames/tapping/GunDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameManager.h"
#include "core/tools/GameTool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Effect.h"

void GunDialog::Awake() {
  MiniGameDialog::Awake();
  skl_1->setSp(15);
}

int64_t GunDialog::GoldFor(int taps, int64_t perMinute) {
  if (taps <= 0 || perMinute <= 0) return 0;
  // taps² × perMinute / 1200 without overflowing: perMinute = 1200q + r, so the gold is
  // taps² × q + taps² × r / 1200 (the second part exact, r < 1200); past the largest
  // number it stays there.
  const int64_t squares = static_cast<int64_t>(taps) * taps;
  // With 50 taps at 3000 a minute, q is 2 and r is 600: 2500 × 2 + 2500 × 600 / 1200 = 6250.
  const int64_t q = perMinute / 1200, r = perMinute % 1200;
  int64_t whole = 0;
  if (__builtin_mul_overflow(squares, q, &whole)) return std::numeric_limits<int64_t>::max();
  int64_t gold = 0;
  if (__builtin_add_overflow(whole, squares * r / 1200, &gold))
    return std::numeric_limits<int64_t>::max();
  return gold;
}

void GunDialog::resetPos() {
  skl_1->GetNode()->SetAnchoredPosition({kFigureFrom, 0});
  qiu->SetAnchoredPosition({kBallFrom, 0});
  qiu->SetLocalRotation(0);
}

void GunDialog::initParam() {
  MiniGameDialog::initParam();
  resetPos();
  clickCount = 0;
  totalGold = 0;  // every opening starts from nothing
  isStartMove = false;
  timeLeft = kRunSeconds;
  ShowTimeLeft();
  txt_gold->SetText("0");
  txt_click->SetText("点击数：0");
  GameManager& gm = GameManager::Instance();
  goldMinutes = gm.getPetMinutesGold(true);
  txt_high->SetText("最高点击数：" + std::to_string(gm.gameMinGameVo->gunHighScore));
}

void GunDialog::disableParam() {
  isStartMove = false;
  MiniGameDialog::disableParam();
}

void GunDialog::StopPlay() {
  skl_1->stop();
  // The tweens die before resetPos, or they would go on moving the nodes away from their start.
  Tweens::Kill(skl_1->GetNode());
  Tweens::Kill(qiu);
  resetPos();
}

void GunDialog::onClickStart() {
  // isStartMove is still false during the start delay; the hidden button is what blocks a second
  // press then.
  if (!isShow() || isStartMove || GameEnded() || !btn_start->ActiveSelf()) return;
  ConsumeEntry(GameGkVo::kTap);
  btn_start->SetActive(false);
  After(kStartDelay, [this] { qidong(); });
}

void GunDialog::qidong() {
  isStartMove = true;
  skl_1->play(true, true, -1, 0);
  Tweens::AnchorPosX(skl_1->GetNode(), kFigureTo, kRunSeconds).SetEase(Ease::Linear);
  Tweens::Rotate(qiu, kBallTurn, kRunSeconds).SetEase(Ease::Linear);
  // The ball's arrival ends the run, not timeLeft, which only feeds the display.
  Tweens::AnchorPosX(qiu, kBallTo, kRunSeconds)
      .SetEase(Ease::Linear)
      .OwnedBy(this)
      .OnComplete(Guard([this] { EndRun(); }));
}

void GunDialog::Update(float dt) {
  if (!isStartMove) return;
  timeLeft = std::max(0.f, timeLeft - dt);
  ShowTimeLeft();
}

void GunDialog::ShowTimeLeft() {
  // Whole seconds, rounded up: "10s" until the first second has gone, "1s" in the last one.
  // Frame times add up in floats, so a hair above a whole second counts as that second.
  const int seconds = static_cast<int>(std::ceil(timeLeft - 1e-3f));
  txt_time->SetText(std::to_string(std::max(seconds, 0)) + "s");
}

void GunDialog::onClickQiu() {
  if (!isShow() || !isStartMove) return;
  clickCount += 1;
  // Recomputed from the total count because the gold grows with its square: at 1200 a minute, taps
  // 1, 2 and 3 give 1, 4 and 9.
  totalGold = GoldFor(clickCount, goldMinutes);
  txt_click->SetText("点击数：" + std::to_string(clickCount));
  txt_gold->SetText(GameTool::getBigStrCHN(totalGold));
  const Vector3 at = qiu->WorldPosition();
  EventBus::Instance().post(GameEvent::gold_fly, std::make_shared<BaseEventVo>(at.x, at.y, at.z));
}

void GunDialog::EndRun() {
  if (!EndOnce()) return;
  isStartMove = false;
  // The tween and the frame clock need not finish together, so the display is forced to 0s.
  timeLeft = 0;
  ShowTimeLeft();
  skl_1->stop();
  btn_start->SetActive(true);
  GameManager& gm = GameManager::Instance();
  gm.gameMinGameVo->gunHighScore = std::max(gm.gameMinGameVo->gunHighScore, clickCount);
  SaveHighScores();
  totalGold = std::max<int64_t>(totalGold, 0);
  PayOut(RewardList(ChildParamVo::Reward("gold", 0, totalGold), 3, 6, 2, 3), "gun_3");
}
