#pragma once

#include <memory>
#include <utility>

#include "core/state/GamePetVo.h"
#include "ui/frame/ParamVo.h"

class Wo;

// What the pet-info dialog is opened with: a nest (its pet) or a pet of the pen.
struct ShowInfoParamVo : ParamVo {
  explicit ShowInfoParamVo(Wo* wo_) : wo(wo_) {}
  explicit ShowInfoParamVo(std::shared_ptr<GamePetVo> pet) : gamePetVo(std::move(pet)) {}

  std::shared_ptr<GamePetVo> gamePetVo;
  Wo* wo = nullptr;
};
