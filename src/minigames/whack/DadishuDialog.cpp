/*
 * Builds a grid of holes from one template and runs the timed game on them. Update keeps two
 * clocks, one for whole seconds and one for the next target, and Spawn picks a hole, a kind and a
 * bubble at random. Holes report hits through onScoreUpdate, which adds points or ends the game.
 * GameOver resets the holes, saves the high score and pays out; isStart gates the clocks and the
 * scoring.
 */
#include "minigames/whack/DadishuDialog.h"

#include <algorithm>
#include <cmath>

#include "core/random/RandomSource.h"
#include "core/state/GameGkVo.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "minigames/whack/DadishuRender.h"

namespace {
// Frame times are summed in floats; a step "reaches" its mark within this much.
constexpr float kSlack = 1e-4f;
}  // namespace

void DadishuDialog::Awake() {
  MiniGameDialog::Awake();
  const int rows = (kHoles + kColumns - 1) / kColumns;
  for (int i = 0; i < kHoles; ++i) {
    Node* copy = tran_grid->AddChild(dadishuObj->Clone());
    copy->SetName("hole_" + std::to_string(i));
    const int row = i / kColumns, column = i % kColumns;
    // Centres the grid on 0, 0: hole 0 lands at (-220, 322.5) and hole 11 at (220, -322.5).
    copy->SetAnchoredPosition(
        {(column - (kColumns - 1) / 2.f) * kCellWidth, ((rows - 1) / 2.f - row) * kCellHeight});
    copy->SetActive(true);
    auto* hole = copy->GetComponent<DadishuRender>();
    if (!hole) continue;
    hole->index = i;
    hole->SetParentDialog(this);
    hole->onScoreUpdateFunc = [this](int change) { onScoreUpdate(change); };
    hole->initView();
    dadishuRenderAry.push_back(hole);
  }
  dadishuObj->SetActive(false);
}

void DadishuDialog::initParam() {
  MiniGameDialog::initParam();
  const int high = GameManager::Instance().gameMinGameVo->ddsHighScore;
  txt_maxscore->SetText("最高分：" + std::to_string(high));
  time = kSeconds;
  secondCount = 0;
  dstime = 0;
  cxtime = kFirstInterval;
  score = 0;
  isStart = false;
  txt_score->SetText("0");
  ShowTime();
  for (DadishuRender* hole : dadishuRenderAry) hole->initView();
}

void DadishuDialog::disableParam() {
  isStart = false;
  MiniGameDialog::disableParam();
}

void DadishuDialog::StopPlay() {
  for (DadishuRender* hole : dadishuRenderAry) hole->initView();
}

void DadishuDialog::ShowTime() {
  txt_time->SetText(std::to_string(static_cast<int>(std::lround(time))) + "s");
}

void DadishuDialog::onClickStart() {
  if (!isShow() || isStart || !btn_start->ActiveSelf()) return;
  ConsumeEntry(GameGkVo::kWhack);
  isStart = true;
  btn_start->SetActive(false);
}

void DadishuDialog::Update(float dt) {
  if (!isStart) return;
  secondCount += dt;
  if (secondCount >= 1 - kSlack) {
    secondCount = 0;
    time -= 1;
    ShowTime();
  }
  if (time <= 0) {
    GameOver();
    return;
  }
  dstime += dt;
  if (dstime >= cxtime - kSlack) {
    dstime = 0;
    // The cut grows with the time gone: the first spawn, with 49 s left, takes 1.8 to 1.75, and
    // the second, with 47 s left, to 1.6.
    cxtime = std::max(kShortestInterval, cxtime - (kSeconds - time) / 20);
    Spawn();
  }
}

void DadishuDialog::Spawn() {
  RandomSource& random = Random::Get();
  const int h = static_cast<int>(random.Range(0, kHoles));
  const int k = static_cast<int>(random.Range(0, 12));
  std::string type = "dishu";
  bool bubble = false;
  // Draws up to 7 are moles. Higher ones are lamps (8, 9) or bombs once time is below 30, and
  // before that moles with a likelier bubble.
  if (k <= 7) {
    bubble = random.Range(0, 10) == 0;
  } else if (time < 30) {
    type = k <= 9 ? "deng" : "zha";
  } else {
    bubble = random.Range(0, 10) < 2;
  }
  // A busy hole ignores move, so this spawn is then lost; the spawn clock has already restarted.
  if (h < static_cast<int>(dadishuRenderAry.size())) dadishuRenderAry[h]->move(type, bubble);
}

void DadishuDialog::onScoreUpdate(int change) {
  // kGameOver shares the channel with points, so it must be caught before it is added to the
  // score.
  if (change == DadishuRender::kGameOver) {
    if (isStart) GameOver(true);
    return;
  }
  if (!isStart) return;  // a tap after the game: nothing counts
  score += change;
  txt_score->SetText(std::to_string(score));
}

void DadishuDialog::GameOver(bool byBomb) {
  if (!EndOnce()) return;
  isStart = false;
  for (DadishuRender* hole : dadishuRenderAry) hole->initView();
  GameManager& gm = GameManager::Instance();
  // Clamped before it is saved and divided: -15 pays 0, and 100 pays 100 / 35 = 2.
  score = std::max(score, 0);
  gm.gameMinGameVo->ddsHighScore = std::max(gm.gameMinGameVo->ddsHighScore, score);
  SaveHighScores();
  txt_maxscore->SetText("最高分：" + std::to_string(gm.gameMinGameVo->ddsHighScore));
  // A bomb's end is said in the result itself, above its rewards, never over their amounts.
  PayOut(RewardList(ChildParamVo::Reward("zuan", 0, score / 35), 6, 12, 3, 6), "dadishu_3",
         byBomb ? kBombPrompt : "");
}
