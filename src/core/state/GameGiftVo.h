#pragma once

#include <cstdint>
#include <memory>

#include "core/state/SaveRecords.h"

struct GiftVo;  // core/config/GiftVo.h

// A gift (pet box) and where it is: store, car, arrived or in the scene.
class GameGiftVo {
 public:
  static constexpr int kStore = 0;    // waiting for a place on the car
  static constexpr int kOnCar = 1;    // travelling; `time` is the arrival stamp
  static constexpr int kArrived = 2;  // waiting to be dropped into the scene
  static constexpr int kScene = 3;    // a box on the board

  std::shared_ptr<GiftVo> giftVo;
  int state = kStore;
  int64_t time = 0;

  SaveGameGiftVo getSaveGameGiftVo() const;
  // Looks the saved id up by gift `type`; a travelling gift whose time has come is arrived.
  static std::shared_ptr<GameGiftVo> parse(const SaveGameGiftVo& vo);
};
