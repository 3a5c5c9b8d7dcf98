// Stamina and offline catch-up, and the base and time save mapping.
#include <algorithm>
#include <cmath>
#include <sstream>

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

SaveBaseVo GameManager::getSaveBaseVo() const {
  SaveBaseVo vo;
  vo.privacyAgree = privacyAgree;
  vo.tllinquNum = tllinquNum;
  vo.tllinquTime = tllinquTime;
  vo.linquDay = linquDay;
  vo.linquTime = linquTime;
  vo.yinyue = yinyue;
  vo.yinxiao = yinxiao;
  vo.uuid = uuid;
  vo.gold = gold;
  vo.zuan = zuan;
  vo.ydIndex = ydIndex;
  vo.foodTime = foodTime;
  vo.foodbs = foodbs;
  vo.foodIndex = foodIndex;
  vo.gkNum = gkNum;
  vo.zidongTime = zidongTime;
  vo.zidonguse = zidonguse;
  vo.petFoodNumAry = petFoodNumAry;
  vo.turntableNum = turntableNum;
  vo.turntableTime = turntableTime;
  vo.travelNum = travelNum;
  vo.turntableLuck = turntableLuck;
  vo.turnTableLuckJL = turnTableLuckJL;
  vo.petxingNum = petxingNum;
  vo.cbjlTime = cbjlTime;
  vo.smallNumTime = smallNumTime;
  vo.petIdMap = petIdMap;
  vo.petLanAry = petLanAry;
  vo.petUpAry = petUpAry;
  vo.petUpTime = petUpTime;
  vo.petId = petId;
  vo.shopTime = shopTime;
  vo.travelTime = travelTime;
  vo.travelJiang = travelJiang;
  vo.woSuoIndex = woSuoIndex;
  vo.initCar = initCar;
  vo.lixianClaims = lixianClaims;
  if (!jiangliOwed.empty()) {
    std::string text;
    for (const auto& list : jiangliOwed) text += (text.empty() ? "" : "|") + list;
    vo.jiangliOwed = text;
  }
  return vo;
}

namespace {
// A stored array, or zeros when absent; a short one is padded so every index the rules use
// exists.
std::vector<int> ArrayOr(const std::optional<std::vector<int>>& stored, size_t size) {
  std::vector<int> values = stored.value_or(std::vector<int>{});
  if (values.size() < size) values.resize(size, 0);
  return values;
}
}  // namespace

void GameManager::parseBaseData(const SaveBaseVo& vo) {
  privacyAgree = vo.privacyAgree;
  tllinquNum = vo.tllinquNum;
  tllinquTime = vo.tllinquTime;
  linquDay = vo.linquDay;
  linquTime = vo.linquTime;
  yinyue = vo.yinyue;
  yinxiao = vo.yinxiao;
  uuid = vo.uuid;
  gold = vo.gold;
  zuan = vo.zuan;
  ydIndex = vo.ydIndex;
  foodTime = vo.foodTime;
  foodbs = vo.foodbs;
  foodIndex = vo.foodIndex;
  gkNum = vo.gkNum;
  zidongTime = vo.zidongTime;
  zidonguse = vo.zidonguse;
  petFoodNumAry = ArrayOr(vo.petFoodNumAry, 3);
  turntableNum = vo.turntableNum;
  turntableTime = vo.turntableTime;
  travelNum = vo.travelNum;
  turntableLuck = vo.turntableLuck;
  turnTableLuckJL = ArrayOr(vo.turnTableLuckJL, 4);
  petxingNum = vo.petxingNum;
  cbjlTime = vo.cbjlTime;
  smallNumTime = vo.smallNumTime;
  petIdMap = vo.petIdMap.value_or(std::map<std::string, int>{});
  petLanAry = ArrayOr(vo.petLanAry, 8);
  petUpAry = ArrayOr(vo.petUpAry, 9);
  petUpTime = vo.petUpTime;
  petId = vo.petId;
  shopTime = vo.shopTime;
  travelTime = vo.travelTime;
  travelJiang = vo.travelJiang;
  woSuoIndex = vo.woSuoIndex;
  initCar = vo.initCar;
  lixianClaims = vo.lixianClaims;
  jiangliOwed.clear();
  if (vo.jiangliOwed) {
    std::istringstream lists(*vo.jiangliOwed);
    for (std::string list; std::getline(lists, list, '|');)
      if (!list.empty()) jiangliOwed.push_back(list);
  }
}

SaveTimeVo GameManager::getSaveTimeVo() const {
  SaveTimeVo vo;
  vo.heartTime = heartTime;
  vo.tlNum = tlNum;
  vo.tlTimeCount = tlTimeCount;
  vo.zaixianTime = zaixianTime;
  vo.zaixianTimeCount = zaixianTimeCount;
  vo.lixianTime = lixianTime;
  vo.lixianClaims = lixianClaims;
  return vo;
}

void GameManager::parseTimeData(const std::optional<SaveTimeVo>& vo) {
  if (!vo) {
    tlNum = tlMax;
    return;
  }
  heartTime = vo->heartTime;
  tlNum = vo->tlNum;
  tlTimeCount = vo->tlTimeCount;
  zaixianTimeCount = vo->zaixianTimeCount;
  zaixianTime = vo->zaixianTime;
  lixianTime = vo->lixianTime;
  // Paid by a claim whose time save never landed.
  if (vo->lixianClaims < lixianClaims) lixianTime = 0;
  const int64_t today = TimeTool::GetTimeDate();
  if (zaixianTime < today) {
    zaixianTime = today;
    zaixianTimeCount = 0;
    gameZaixianVoAry.clear();
    localManager->saveZaixianData(gameZaixianVoAry);
    localManager->saveData();
  }
  jstl();
}
