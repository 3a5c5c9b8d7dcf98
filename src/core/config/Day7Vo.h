#pragma once

#include <memory>
#include <string>

// A day of the seven-day sign-in.
struct Day7Vo {
  int id = 0;
  int type = 0;
  std::string num;

  // A field-by-field copy.
  std::shared_ptr<Day7Vo> clone() const { return std::make_shared<Day7Vo>(*this); }
};
