/*
 * Pairs a role-skin row with its owned or worn state, and declares the conversions to and from the
 * save record.
 */
#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

struct RoleskinVo;  // core/config/RoleskinVo.h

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
