#pragma once

#include <memory>
#include <optional>

#include "core/state/SaveRecords.h"

// One of today's six shop offers.
class GameShopVo {
 public:
  int box_type = 0;
  int id = 0;
  int state = 0;
  int buyGold = 0;
  int buyZuan = 0;
  int num = 0;
  int food_type = 0;

  SaveGameShopVo getSaveGameShopVo() const;
  static std::shared_ptr<GameShopVo> parse(const SaveGameShopVo& vo);
  // A missing entry gives nullptr.
  static std::shared_ptr<GameShopVo> parse(const std::optional<SaveGameShopVo>& vo);
};
