/*
 * Handles the seven-day sign-in, from showing the cells to paying the day's reward. CanClaimToday
 * guards the buttons, both click handlers and the video's reward, and Claim closes it again by
 * storing the new day count and today's date. Since a plain claim and a video can overlap, each
 * path checks again just before it pays.
 */
#include "game/daily/EverydayDialog.h"

#include <algorithm>
#include <string>

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/DataTool.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Node.h"
#include "game/daily/DayRewards.h"
#include "game/daily/EverydayItem.h"
#include "services/ads/ADTool.h"

bool EverydayDialog::CanClaimToday() {
  const GameManager& gm = GameManager::Instance();
  // A saved date later than today, as after the clock is set back, also keeps the claim closed.
  return gm.linquTime < TimeTool::GetTimeDate() && gm.linquDay < kDays;
}

void EverydayDialog::Awake() {
  BaseDialog::Awake();
  for (size_t i = 0; i < itemAry.size(); ++i)
    if (Node* cell = GetNode()->Find("Panel/box/item_" + std::to_string(i + 1)))
      itemAry[i] = cell->GetComponent<EverydayItem>();
}

void EverydayDialog::initParam() {
  // A damaged save may hold any count: below 0 reads as none claimed, above 6 as finished.
  const int claimed = std::clamp(GameManager::Instance().linquDay, 0, kDays);
  // With 3 days claimed, indexes 0 to 2 are ticked, which are days 1 to 3.
  for (size_t i = 0; i < itemAry.size(); ++i)
    if (itemAry[i]) itemAry[i]->initData(static_cast<int>(i) + 1, static_cast<int>(i) < claimed);
  day7Item->initData(kDays, claimed >= kDays);
  const bool open = CanClaimToday();
  btn_qiandao->SetActive(open);
  btn_double->SetActive(open);
}

void EverydayDialog::disableParam() {
  // The reward callback holds a plain this, so the request is dropped when the dialog closes.
  doubleRequest_.Cancel();
  BaseDialog::disableParam();
}

void EverydayDialog::onQiandao() {
  if (ADTool::isShowAD) {
    PromptSink::Get().ShowText(ADTool::kShowingPrompt);
    return;
  }
  if (!CanClaimToday()) return;
  doubleRequest_.Cancel();
  Claim(1);
  AnalyticsSink::Get().send("qiandao_1");
  hide();
}

void EverydayDialog::onClickDouble() {
  if (!CanClaimToday()) return;
  doubleRequest_.Ask(ADType::everyday, 2, [this] {
    // The day may have been claimed plainly meanwhile: a video never pays it again.
    if (!CanClaimToday()) return;
    GameManager::Instance().gkNum += 1;
    Claim(2);
    AnalyticsSink::Get().send("qiandao_2");
    hide();
  });
}

void EverydayDialog::Claim(int multiplier) {
  GameManager& gm = GameManager::Instance();
  // The day after the last one claimed: a count of 2 pays day 3, and a damaged -4 pays day 1.
  const int day = std::max(0, gm.linquDay) + 1;
  DataTool::chulijiangli(DayRewards::SignIn(day), multiplier);
  gm.linquDay = day;
  gm.linquTime = TimeTool::GetTimeDate();
  gm.markChanged(SaveRecord::Base);
}
