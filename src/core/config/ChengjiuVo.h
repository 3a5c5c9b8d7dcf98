#pragma once

#include <memory>
#include <string>

// An achievement; level N's goal is N x `param`.
struct ChengjiuVo {
  int id = 0;
  int img = 0;
  int type = 0;
  std::string param;
  int reward = 0;
  int maxlv = 0;
  std::string desc;
  std::string chengjiu;

  // A field-by-field copy.
  std::shared_ptr<ChengjiuVo> clone() const { return std::make_shared<ChengjiuVo>(*this); }
};
