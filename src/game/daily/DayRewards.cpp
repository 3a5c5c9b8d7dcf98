/*
 * Turns configured daily rewards into the lists that the reward grant takes. Both functions choose
 * by the config's type number, and the two numberings differ: type 4 is a pet box for a sign-in
 * day but gives nothing online.
 */
#include "game/daily/DayRewards.h"

#include <charconv>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/config/Day7Vo.h"
#include "core/config/ZaixianVo.h"
#include "core/state/GameManager.h"
#include "core/tools/DataTool.h"

namespace {
// Text that does not start with a number, or one too large for int, gives 0; "12a" gives 12.
int Number(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

std::vector<ChildParamVo> DayRewards::SignIn(int day) {
  const auto vo = GameManager::Instance().configManager->GetDay7Vo(day);
  if (!vo) return {};
  const int num = Number(vo->num);
  switch (vo->type) {
    case 2:
      return DataTool::getBuildSkinAry(std::vector<int>{num});
    case 3:
      return {ChildParamVo::Reward("travel", 0, num)};
    case 4:
      return {ChildParamVo::Reward("petbox", num, 1)};
    case 6:
      return {ChildParamVo::Reward("buildid", num, 1)};
    default:
      return {};
  }
}

std::vector<ChildParamVo> DayRewards::Online(const ZaixianVo& vo) {
  switch (vo.type) {
    case 1: {
      // Worked out at the time of the call: 200 gold a minute with num 30 gives 6000.
      const int64_t perMinute = GameManager::Instance().getPetMinutesGold(false);
      return {ChildParamVo::Reward("gold", 0, perMinute * vo.num)};
    }
    case 2:
      return DataTool::getBuildSkinAry(std::vector<int>{vo.num});
    case 3:
      return {ChildParamVo::Reward("travel", 0, vo.num)};
    default:
      return {};
  }
}
