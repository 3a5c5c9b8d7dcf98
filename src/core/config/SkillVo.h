#pragma once

#include <memory>
#include <string>

// A pet skill; `buff` holds "low_high" ranges per pet quality joined by "#".
struct SkillVo {
  int id = 0;
  std::string sname;
  int type = 0;
  std::string buff;
  int gl = 0;

  // A field-by-field copy.
  std::shared_ptr<SkillVo> clone() const { return std::make_shared<SkillVo>(*this); }
};
