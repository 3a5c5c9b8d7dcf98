#pragma once

#include <memory>
#include <string>

// A fish kind of the fishing game.
struct FishVo {
  int id = 0;
  std::string sname;
  int type = 0;
  std::string img;
  int buff = 0;

  // A field-by-field copy.
  std::shared_ptr<FishVo> clone() const { return std::make_shared<FishVo>(*this); }
};
