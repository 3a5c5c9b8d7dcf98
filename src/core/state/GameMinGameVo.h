#pragma once

#include <memory>

#include "core/state/SaveRecords.h"

// High scores of the tap challenge, whack-a-mole and fishing.
class GameMinGameVo {
 public:
  int gunHighScore = 0;
  int ddsHighScore = 0;
  int dyHighScore = 0;

  SaveGameMinGameVo getSaveGameMinGameVo() const;
  static std::shared_ptr<GameMinGameVo> parse(const SaveGameMinGameVo& vo);
};
