#pragma once

#include <string>
#include <vector>

struct PetVo;

// How a pet is drawn everywhere: the pictures img_1 … img_frame of the atlas "pet", and the
// quality frame "pq_<type>" of the atlas "ui".
class PetFrames {
 public:
  // "pet/<img>_<n>" for n = 1 … frame (only the first with `firstOnly`); at least one picture.
  static std::vector<std::string> Of(const PetVo& petVo, bool firstOnly = false);
  static std::string QualityFrame(int type);
};
