/*
 * Works out what a pet earns and converts it to and from its save record. Gold starts from the
 * kind's produce; in a nest, skins, suits, the nest factor, the pet's own trait and kin traits are
 * put together before the food boost is applied to the total. Diamonds and tickets come from a
 * matching trait alone.
 */
#include "core/state/GamePetVo.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/config/PetVo.h"
#include "core/config/SkillVo.h"
#include "core/state/GameManager.h"
#include "core/tools/GameConst.h"

SaveGamePetVo GamePetVo::getSaveGamePetVo() const {
  SaveGamePetVo vo;
  vo.id = id;
  vo.petId = petVo ? petVo->id : 0;
  vo.pos = pos;
  vo.skillMap = skillMap;
  return vo;
}

std::shared_ptr<GamePetVo> GamePetVo::parse(const SaveGamePetVo& vo) {
  auto pet = std::make_shared<GamePetVo>();
  pet->id = vo.id;
  pet->petVo = GameManager::Instance().configManager->GetPetVoBy(vo.petId);
  pet->pos = vo.pos;
  if (vo.skillMap) pet->skillMap = *vo.skillMap;
  return pet;
}

std::shared_ptr<GameSkillVo> GamePetVo::GetSkill() const {
  auto found = skillMap.find("skill_1");
  // A result that isn't null has a skill row, so callers read skillVo without testing it.
  if (found == skillMap.end() || !found->second || !found->second->skillVo) return nullptr;
  return found->second;
}

namespace {
// The food bonus as a whole percent (the stored fraction 0.1, 0.15, 0.3 read as 10, 15, 30),
// so the boosted value is exact: value x (100 + p) / 100, truncated once.
int64_t FoodPercent(bool isFood) {
  if (!isFood) return 0;
  // Rounding removes the float's small error, and a negative boost counts as none.
  return std::max<int64_t>(0,
                           std::lround(static_cast<double>(GameManager::Instance().foodbs) * 100));
}

int WithFood(bool isFood, int64_t value) {
  int64_t boosted = value;
  // For example, 33 with a 15 percent boost is 33 x 115 / 100 = 37.
  if (const int64_t p = FoodPercent(isFood); p != 0) {
    // value x (100 + p) overflows only far beyond what a pet can earn; held to the int range.
    if (__builtin_mul_overflow(value, 100 + p, &boosted))
      boosted = value > 0 ? INT64_MAX : INT64_MIN;
    else
      boosted /= 100;
  }
  return static_cast<int>(std::clamp<int64_t>(boosted, INT32_MIN, INT32_MAX));
}
}  // namespace

int GamePetVo::GetGoldMinutes(bool isFood, int wobs) const {
  if (!petVo) return 0;
  // A pet in the pen gets no bonus, not even food.
  if (pos == kPen) return petVo->produce;
  const GameManager& gm = GameManager::Instance();
  const int64_t s = gm.GetSkinVal();
  const int64_t b = gm.getSuitBuffAry()[0];
  const int64_t p = petVo->produce;
  // Multiplied before dividing, so truncation comes once. With s 5, p 30, b 20 and wobs 2 this is
  // 5 + 30 x 220 / 100 = 71. A trait value of 10 makes it 81 as skill_1 (flat) or 74 as skill_2
  // (percent).
  int64_t g = s + p * (b + 100 * wobs) / 100;
  if (auto skill = GetSkill()) {
    const int64_t v = skill->skillval;
    if (skill->skillVo->type == GameConst::skill_1) {
      g = s + v + p * (100 * wobs + b) / 100;
    } else if (skill->skillVo->type == GameConst::skill_2) {
      g = s + p * (100 * wobs + v + b) / 100;
    }
  }
  // Kin bonus: every nested pet of the same race with the kin skill adds its value.
  for (const auto& wo : gm.gameWoVoAry) {
    // Empty nests and pets without a kind row are skipped.
    if (!wo || !wo->gamePetVo || !wo->gamePetVo->petVo) continue;
    auto kin = wo->gamePetVo->GetSkill();
    if (kin && kin->skillVo->type == GameConst::skill_4 &&
        wo->gamePetVo->petVo->race == petVo->race) {
      g += kin->skillval;
    }
  }
  return WithFood(isFood, g);
}

namespace {
int PerHour(const GamePetVo& pet, int skillType, bool isFood, int wobs) {
  if (pet.pos == GamePetVo::kPen) return 0;
  auto skill = pet.GetSkill();
  if (!skill || skill->skillVo->type != skillType) return 0;
  // Widened before multiplying so the product can't overflow an int.
  return WithFood(isFood, static_cast<int64_t>(skill->skillval) * wobs);
}
}  // namespace

int GamePetVo::GetZuanHours(bool isFood, int wobs) const {
  return PerHour(*this, GameConst::skill_3, isFood, wobs);
}

int GamePetVo::GetQuanHours(bool isFood, int wobs) const {
  return PerHour(*this, GameConst::skill_5, isFood, wobs);
}
