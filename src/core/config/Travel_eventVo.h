#pragma once

#include <memory>
#include <string>

// A travel story line.
struct Travel_eventVo {
  int id = 0;
  std::string desc;

  // A field-by-field copy.
  std::shared_ptr<Travel_eventVo> clone() const { return std::make_shared<Travel_eventVo>(*this); }
};
