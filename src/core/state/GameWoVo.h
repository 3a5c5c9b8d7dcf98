#pragma once

#include <memory>
#include <string>

#include "core/state/GamePetVo.h"
#include "core/state/SaveRecords.h"

struct WoVo;  // core/config/WoVo.h

// A nest of the board: its row, the pet in it (or none) and "YES"/"NO" for unlocked.
class GameWoVo {
 public:
  std::shared_ptr<WoVo> woVo;
  std::shared_ptr<GamePetVo> gamePetVo;
  std::string isJiesuo = "NO";

  SaveGameWoVo getSaveGameWoVo() const;
  // The nested pet is parsed into a new object, not the one in the pet list.
  static std::shared_ptr<GameWoVo> parse(const SaveGameWoVo& vo);

  // "pet_" + the nested pet's instance id: the key of the pending earnings maps. Empty when
  // the nest is empty.
  std::string GetPetIdStr() const;
};
