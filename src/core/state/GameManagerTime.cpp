// Stamina and offline catch-up, and the base and time save mapping.
#include <algorithm>
#include <cmath>

#include "core/state/GameManager.h"
#include "core/time/TimeTool.h"

void GameManager::jstl() {
  const int64_t now = TimeTool::GetTimeStamp();
  // A clock moved back before the last heartbeat counts as no time passed, so stamina and
  // offline earnings never shrink; so does a stamp no running game writes (zero or before
  // 1970: a damaged save), which would otherwise pay the whole offline cap and full stamina.
  int64_t elapsed = 0;
  if (heartTime <= 0 || __builtin_sub_overflow(now, heartTime, &elapsed) || elapsed < 0)
    elapsed = 0;
  if (tlNum < tlMax) {
    int64_t e = elapsed;
    const int64_t missing =
        static_cast<int64_t>(tlTime) - std::clamp(tlTimeCount, 0, std::max(0, tlTime));
    if (e >= missing) {
      tlNum += 1;
      tlTimeCount = 0;
      e -= missing;
    }
    if (tlTime > 0) {
      const double points = std::floor(static_cast<double>(e) / tlTime);
      tlNum = static_cast<int>(std::min<double>(tlMax, tlNum + points));
    } else {
      tlNum = std::min(tlMax, tlNum);
    }
  }
  // Both terms are capped first so a corrupt stored value cannot overflow the sum.
  lixianTime =
      std::min<int64_t>(kOfflineCapSeconds, std::clamp<int64_t>(lixianTime, 0, kOfflineCapSeconds) +
                                                std::min<int64_t>(elapsed, kOfflineCapSeconds));
  lixianGold = lixianTime * getPetMinutesGold(false) / 100;
  lixianZuan = lixianTime * getPetHourZuan(false) / 100;
  lixianQuan = lixianTime * getPetHourQuan(false) / 100;
}

void GameManager::stampHeart() { heartTime = std::max(heartTime, TimeTool::GetTimeStamp()); }

// Each field of a record copied between the state and the save record, by its kind.
#define SAVE_COPY_TO_RECORD(kind, name, init) vo.name = savefield::kind::ToSave(name);
#define SAVE_COPY_TO_STATE(kind, name, init) name = savefield::kind::ToState(vo.name);
#define SAVE_COPY_TO_STATE_FROM(kind, name, init) name = savefield::kind::ToState(vo->name);

SaveBaseVo GameManager::getSaveBaseVo() const {
  SaveBaseVo vo;
  SAVE_BASE_FIELDS(SAVE_COPY_TO_RECORD)
  return vo;
}

void GameManager::parseBaseData(const SaveBaseVo& vo){SAVE_BASE_FIELDS(SAVE_COPY_TO_STATE)}

SaveTimeVo GameManager::getSaveTimeVo() const {
  SaveTimeVo vo;
  SAVE_TIME_FIELDS(SAVE_COPY_TO_RECORD, SAVE_COPY_TO_RECORD)
  return vo;
}

void GameManager::parseTimeData(const std::optional<SaveTimeVo>& vo) {
  if (!vo) {
    tlNum = tlMax;
    return;
  }
  SAVE_TIME_FIELDS(SAVE_COPY_TO_STATE_FROM, SAVE_NO_FIELD)
  // Paid by a claim whose time save never landed.
  if (vo->lixianClaims < lixianClaims) lixianTime = 0;
  const int64_t today = TimeTool::GetTimeDate();
  if (zaixianTime < today) {
    zaixianTime = today;
    zaixianTimeCount = 0;
    gameZaixianVoAry.clear();
    markChanged(SaveRecord::Zaixian);
  }
  jstl();
}
