#pragma once

#include <memory>
#include <string>

// A gift (pet box) kind; `type` is also the pet quality drawn when it opens.
struct GiftVo {
  int id = 0;
  std::string sname;
  int type = 0;
  int time = 0;
  int gl = 0;

  // A field-by-field copy.
  std::shared_ptr<GiftVo> clone() const { return std::make_shared<GiftVo>(*this); }
};
