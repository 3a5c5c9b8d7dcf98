#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

struct BuildSkinVo;  // core/config/BuildSkinVo.h

// A building skin being collected, owned or in use; holds its own copy of the row.
class GameBuildSkinVo {
 public:
  static constexpr int kCollecting = 0;
  static constexpr int kOwned = 1;
  static constexpr int kInUse = 2;

  std::shared_ptr<BuildSkinVo> buildSkinVo;
  int state = kCollecting;
  int num = 0;  // fragments collected

  SaveGameBuildSkinVo getSaveGameBuildSkinVo() const;
  static std::shared_ptr<GameBuildSkinVo> parse(const SaveGameBuildSkinVo& vo);
};
