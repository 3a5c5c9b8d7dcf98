#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/events/BaseEventVo.h"

class Wo;

// Payload of "show_move": the nest whose pet is lifted, or the frames of a pet just taken out
// of a box (no nest).
class ShowMoveEventVo : public BaseEventVo {
 public:
  explicit ShowMoveEventVo(Wo* wo_) : wo(wo_) {}
  explicit ShowMoveEventVo(std::vector<std::string> ary_) : ary(std::move(ary_)) {}

  Wo* wo = nullptr;
  std::vector<std::string> ary;  // "atlas/picture" of each frame
};
