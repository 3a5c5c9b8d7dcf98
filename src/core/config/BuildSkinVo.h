#pragma once

#include <memory>

// A building skin; `num` fragments own it (0 = default skin).
struct BuildSkinVo {
  int id = 0;
  int type = 0;
  int img = 0;
  int num = 0;
  int buff = 0;
  int weight = 0;

  // A field-by-field copy.
  std::shared_ptr<BuildSkinVo> clone() const { return std::make_shared<BuildSkinVo>(*this); }
};
