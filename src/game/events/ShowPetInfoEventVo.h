#pragma once

#include <memory>
#include <utility>

#include "core/events/BaseEventVo.h"
#include "core/state/GamePetVo.h"

class Wo;

// Payload of "show_petinfo": the nest whose pet is asked about, or a pet of the pen (with the
// nest index the pen was opened from, −1 unless set).
class ShowPetInfoEventVo : public BaseEventVo {
 public:
  explicit ShowPetInfoEventVo(Wo* wo_) : wo(wo_) {}
  explicit ShowPetInfoEventVo(std::shared_ptr<GamePetVo> pet) : gamePetVo(std::move(pet)) {}

  std::shared_ptr<GamePetVo> gamePetVo;
  Wo* wo = nullptr;
  int woIndex = -1;
};
