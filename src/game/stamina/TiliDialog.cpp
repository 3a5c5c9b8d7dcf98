/*
 * Gives stamina for videos under a daily limit. Opening and asking both pass through
 * StartDayIfNew, which clears the count on a new day, before the count is shown or tested; OnVideo
 * then raises count and stamina and redraws both texts.
 */
#include "game/stamina/TiliDialog.h"

#include <algorithm>
#include <string>

#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"
#include "core/tools/ADType.h"
#include "core/tools/AnalyticsSink.h"
#include "core/tools/PromptSink.h"
#include "engine/ui/Text.h"

void TiliDialog::initParam() {
  StartDayIfNew();
  txt_tlnum->SetText("x" + std::to_string(tlNum));
  ShowCount();
  ShowStamina();
}

void TiliDialog::ShowStamina() {
  if (txt_have) txt_have->SetText("当前体力：" + std::to_string(GameManager::Instance().tlNum));
}

void TiliDialog::StartDayIfNew() {
  GameManager& gm = GameManager::Instance();
  const int64_t today = TimeTool::GetTimeDate();
  // A stamp later than today, after a clock moved back, keeps its count, so the videos are not
  // handed out again.
  if (gm.tllinquTime < today) {
    gm.tllinquNum = 0;
    gm.tllinquTime = today;
    gm.markChanged(SaveRecord::Base);
  }
}

void TiliDialog::disableParam() {
  request_.Cancel();
  BaseDialog::disableParam();
}

void TiliDialog::ShowCount() {
  // One video taken shows (2/3); a stored count of 5 would give -2 and is shown as 0.
  const int left = std::clamp(kVideosPerDay - GameManager::Instance().tllinquNum, 0, kVideosPerDay);
  txt_num->SetText("(" + std::to_string(left) + "/" + std::to_string(kVideosPerDay) + ")");
}

void TiliDialog::OnGkGetTili() {
  // Left open past midnight: the new day's videos are on offer.
  StartDayIfNew();
  ShowCount();
  if (GameManager::Instance().tllinquNum >= kVideosPerDay) {
    PromptSink::Get().ShowText("今日次数已达上限");
    return;
  }
  request_.Ask(ADType::tili, 1, [this] { OnVideo(); });
}

void TiliDialog::OnVideo() {
  GameManager& gm = GameManager::Instance();
  if (gm.tllinquNum >= kVideosPerDay) return;  // a late second reward pays nothing
  gm.gkNum += 1;
  gm.tllinquNum += 1;
  // tlNum is this dialog's amount per video, not gm.tlNum, the player's stamina.
  gm.grantTili(tlNum);
  gm.markChanged({SaveRecord::Base, SaveRecord::Time});
  ShowCount();
  ShowStamina();
  EventBus::Instance().post(GameEvent::update_base);
  AnalyticsSink::Get().send("tl_1");
}
