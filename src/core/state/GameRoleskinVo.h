/*
 * Ties a shared config row to the player's own state for it; the save record carries the row's id,
 * and parse finds the row again.
 */
#pragma once

#include <memory>

#include "core/config/RoleskinVo.h"
#include "core/state/SaveRecords.h"

// An owned role-skin piece: state 0 owned, 2 worn.
class GameRoleskinVo {
 public:
  static constexpr int kOwned = 0;
  static constexpr int kWorn = 2;

  std::shared_ptr<RoleskinVo> roleskinVo;
  int state = kOwned;

  SaveGameRoleskinVo getSaveGameRoleskinVo() const;
  static std::shared_ptr<GameRoleskinVo> parse(const SaveGameRoleskinVo& vo);
};
