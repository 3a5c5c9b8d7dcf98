#pragma once

#include <memory>

// A nest of the board; `rate` is its income multiplier.
struct WoVo {
  int id = 0;
  int type = 0;
  int unlock = 0;
  int cost = 0;
  int rate = 0;

  // A field-by-field copy.
  std::shared_ptr<WoVo> clone() const { return std::make_shared<WoVo>(*this); }
};
