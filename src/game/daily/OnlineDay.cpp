/*
 * Counts today's online seconds, one per Tick, and first clears the count and claimed rewards when
 * a later date has begun.
 */
#include "game/daily/OnlineDay.h"

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"

void OnlineDay::Tick() {
  GameManager& gm = GameManager::Instance();
  const int64_t today = TimeTool::GetTimeDate();
  if (gm.zaixianTime < today) {
    gm.zaixianTime = today;
    gm.zaixianTimeCount = 0;
    gm.gameZaixianVoAry.clear();
    gm.markChanged({SaveRecord::Zaixian, SaveRecord::Time});
  }
  gm.zaixianTimeCount += 1;
}
