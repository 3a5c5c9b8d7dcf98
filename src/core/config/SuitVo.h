#pragma once

#include <memory>
#include <string>

// A suit: the pieces it needs (empty `body_2`/`foot` = not needed) and its "gold_travel" bonus.
struct SuitVo {
  int id = 0;
  std::string sname;
  std::string head;
  std::string body_1;
  std::string body_2;
  std::string foot;
  std::string attribute;

  // A field-by-field copy.
  std::shared_ptr<SuitVo> clone() const { return std::make_shared<SuitVo>(*this); }
};
