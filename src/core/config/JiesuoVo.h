#pragma once

#include <memory>
#include <string>

// An unlock price in big-number text; loaded, read by no rule.
struct JiesuoVo {
  int id = 0;
  std::string cost;

  // A field-by-field copy.
  std::shared_ptr<JiesuoVo> clone() const { return std::make_shared<JiesuoVo>(*this); }
};
