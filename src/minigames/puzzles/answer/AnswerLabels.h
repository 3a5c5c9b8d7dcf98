#pragma once

#include <string>
#include <vector>

// The labels "0" … "9" of the digit keys and carousels.
inline std::vector<std::string> DigitLabels(int from = 0, int to = 9) {
  std::vector<std::string> labels;
  for (int d = from; d <= to; ++d) labels.push_back(std::to_string(d));
  return labels;
}
