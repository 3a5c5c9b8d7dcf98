#pragma once

#include <memory>
#include <string>

// An online-time reward, due after `time` minutes of play today.
struct ZaixianVo {
  int id = 0;
  int type = 0;
  std::string desc;
  int time = 0;
  int num = 0;

  // A field-by-field copy.
  std::shared_ptr<ZaixianVo> clone() const { return std::make_shared<ZaixianVo>(*this); }
};
