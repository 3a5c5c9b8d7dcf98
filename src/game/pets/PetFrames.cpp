/*
 * Builds the picture names for a pet's animation and its quality frame.
 */
#include "game/pets/PetFrames.h"

#include "core/config/PetVo.h"

std::vector<std::string> PetFrames::Of(const PetVo& petVo, bool firstOnly) {
  // A frame count of 3 gives _1 to _3; a count below 1 still gives _1.
  const int count = firstOnly || petVo.frame < 1 ? 1 : petVo.frame;
  std::vector<std::string> out;
  out.reserve(count);
  for (int n = 1; n <= count; ++n) out.push_back("pet/" + petVo.img + "_" + std::to_string(n));
  return out;
}

std::string PetFrames::QualityFrame(int type) { return "ui/pq_" + std::to_string(type); }
