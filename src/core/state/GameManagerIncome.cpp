// Income totals, gold, achievements order and online rewards.
#include <algorithm>
#include <limits>

#include "core/config/ZaixianVo.h"
#include "core/events/EventBus.h"
#include "core/events/GameEvent.h"
#include "core/state/GameManager.h"

namespace {
// Totals what nested pets yield, changes the gold, zuan and travel counts, ranks achievements and
// looks up online rewards. The three yield getters differ only in the per-pet function they pass
// to one shared loop. Additions go through SaturatingAdd, so a count stops at the limit of its
// type instead of wrapping round.
template <class PerPet>
int64_t SumOverNestedPets(const GamePetVoList& pets, PerPet perPet) {
  int64_t sum = 0;
  for (const auto& pet : pets) {
    if (pet->pos != GamePetVo::kNest) continue;
    const int value = perPet(*pet);
    // Zero or negative yields are left out, so one pet cannot lower the total of the others.
    if (value > 0) sum += value;
  }
  return sum;
}
}  // namespace

int64_t GameManager::getPetMinutesGold(bool isFood) const {
  return SumOverNestedPets(gamePetVoAry,
                           [&](const GamePetVo& pet) { return pet.GetGoldMinutes(isFood, 1); });
}

int64_t GameManager::getPetHourZuan(bool isFood) const {
  return SumOverNestedPets(gamePetVoAry,
                           [&](const GamePetVo& pet) { return pet.GetZuanHours(isFood, 1); });
}

int64_t GameManager::getPetHourQuan(bool isFood) const {
  return SumOverNestedPets(gamePetVoAry,
                           [&](const GamePetVo& pet) { return pet.GetQuanHours(isFood, 1); });
}

namespace {
// count + value, held to the range of the count's type.
template <typename T>
T SaturatingAdd(T count, int64_t value) {
  int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<int64_t>(count), value, &sum)) {
    // An overflow can only happen in the direction of value's sign, which picks the limit.
    sum = value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  // Second limit, for counts narrower than 64 bits: a 32-bit 2147483600 plus 100 stays at
  // 2147483647.
  return static_cast<T>(
      std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}
}  // namespace

void GameManager::addGold(int64_t value) {
  gold = SaturatingAdd(gold, value);
  EventBus::Instance().post(GameEvent::update_buy);
}

void GameManager::addZuan(int64_t value) { zuan = SaturatingAdd(zuan, value); }

void GameManager::addTravel(int64_t value) { travelNum = SaturatingAdd(travelNum, value); }

bool GameManager::reduceGold(int64_t value) {
  // Spending the exact balance is allowed: 50 from 50 leaves 0, while 51 is refused with no change
  // and no event.
  if (gold < value) return false;
  gold -= value;
  EventBus::Instance().post(GameEvent::gold_reduce);
  return true;
}

void GameManager::sortChengjiu() {
  // Ready to claim, then in progress, then at the highest level.
  auto rank = [](const std::shared_ptr<GameChengjiuVo>& a) {
    // Tested first, because an entry at its highest level may also have num at or above its total
    // and would then rank as claimable.
    if (a->isMax()) return 2;
    return a->num >= a->getTotal() ? 0 : 1;
  };
  // The stable sort keeps entries of equal rank in their previous order.
  std::stable_sort(gameChengjiuVoAry.begin(), gameChengjiuVoAry.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

std::shared_ptr<GameZaixianVo> GameManager::getZaixianVo(int id) const {
  for (const auto& reward : gameZaixianVoAry) {
    if (reward->zaixianVo && reward->zaixianVo->id == id) return reward;
  }
  return nullptr;
}

bool GameManager::hasZaixian() const {
  for (const auto& row : configManager->getZaixianVoAry()) {
    // A row's time is multiplied by 60 before the comparison, so 5 needs a count of 300. A row
    // that already has an entry in gameZaixianVoAry no longer counts.
    if (static_cast<int64_t>(row->time) * 60 <= zaixianTimeCount && !getZaixianVo(row->id)) {
      return true;
    }
  }
  return false;
}
