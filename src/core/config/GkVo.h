#pragma once

#include <memory>
#include <string>

// A puzzle level.
struct GkVo {
  int id = 0;
  std::string title;
  std::string cont;
  std::string gcont;

  // A field-by-field copy.
  std::shared_ptr<GkVo> clone() const { return std::make_shared<GkVo>(*this); }
};
