/*
 * Holds one row of the pet table as plain values, with clone() giving a copy detached from the
 * shared row.
 */
#pragma once

#include <memory>
#include <string>

// A pet kind.
struct PetVo {
  int id = 0;
  std::string sname;
  int type = 0;
  int race = 0;
  int get = 0;
  std::string img;
  int produce = 0;
  int cost = 0;
  int frame = 0;
  std::string weight;
  std::string like;

  // A field-by-field copy.
  std::shared_ptr<PetVo> clone() const { return std::make_shared<PetVo>(*this); }
};
