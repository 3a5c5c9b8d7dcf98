#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/state/SaveRecords.h"

struct ChengjiuVo;  // core/config/ChengjiuVo.h

// An achievement with its level and progress; holds its own copy of the row.
class GameChengjiuVo {
 public:
  std::shared_ptr<ChengjiuVo> chengjiuVo;
  int lv = 1;
  int64_t num = 0;

  SaveGameChengjiuVo getSaveGameChengjiuVo() const;
  static std::shared_ptr<GameChengjiuVo> parse(const SaveGameChengjiuVo& vo);

  // Goal of the current level: param x lv.
  int64_t getTotal() const;
  // 2 travel tickets, 1 diamonds, 0 nothing.
  int getRewardType() const;
  // Amount per level-up.
  int getReward() const;
  // The description with "{1}" replaced by the goal.
  std::string getDesc() const;
  std::string getMaxDesc() const;
  bool isMax() const;
};
