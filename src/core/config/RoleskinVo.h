#pragma once

#include <memory>
#include <string>

// A piece of the player character's clothes; `type` is the body slot 1-4.
struct RoleskinVo {
  int id = 0;
  std::string img;
  int type = 0;
  int xing = 0;
  std::string cost;

  // A field-by-field copy.
  std::shared_ptr<RoleskinVo> clone() const { return std::make_shared<RoleskinVo>(*this); }
};
