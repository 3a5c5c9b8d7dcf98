#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

struct FishVo;  // core/config/FishVo.h

// A fish kind that has been caught.
class GameFishVo {
 public:
  std::shared_ptr<FishVo> fishVo;

  SaveGameFishVo getSaveGameFishVo() const;
  static std::shared_ptr<GameFishVo> parse(const SaveGameFishVo& vo);
};
