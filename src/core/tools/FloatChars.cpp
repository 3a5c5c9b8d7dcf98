#include "core/tools/FloatChars.h"

namespace floatchars {

std::string FixedShortest(double value) {
  char buffer[400];  // the longest fixed text of a double is 309 digits and a sign
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string Shortest(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

}  // namespace floatchars
