#pragma once

#include <memory>

#include "core/events/BaseEventVo.h"
#include "core/state/GameGiftVo.h"

// Payload of "carsong": the gift being delivered to the board.
class PeisongEventVo : public BaseEventVo {
 public:
  explicit PeisongEventVo(std::shared_ptr<GameGiftVo> gift) : gameGiftVo(std::move(gift)) {}

  std::shared_ptr<GameGiftVo> gameGiftVo;
  int state = 0;
};
