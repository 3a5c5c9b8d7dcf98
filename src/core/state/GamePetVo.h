#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/state/GameSkillVo.h"
#include "core/state/SaveRecords.h"

struct PetVo;  // core/config/PetVo.h

// An owned pet: instance id, kind, place (0 pen, 1 nest) and its trait under "skill_1".
class GamePetVo {
 public:
  static constexpr int kPen = 0;
  static constexpr int kNest = 1;

  int id = 0;
  std::shared_ptr<PetVo> petVo;
  int pos = kPen;
  std::map<std::string, std::shared_ptr<GameSkillVo>> skillMap;

  SaveGamePetVo getSaveGamePetVo() const;
  static std::shared_ptr<GamePetVo> parse(const SaveGamePetVo& vo);

  // The trait under "skill_1" when it has a skill row, else nullptr.
  std::shared_ptr<GameSkillVo> GetSkill() const;

  // Gold per minute: produce in the pen; in a nest with skins, suits, nest factor `wobs`,
  // trait, kin traits of nested pets and (when `isFood`) the food boost.
  int GetGoldMinutes(bool isFood, int wobs) const;
  // Diamonds (skill type 3) and travel tickets (skill type 5) per hour; 0 in the pen.
  int GetZuanHours(bool isFood, int wobs) const;
  int GetQuanHours(bool isFood, int wobs) const;
};
