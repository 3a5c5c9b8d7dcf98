/*
 * Parses a complete text into a number and writes the result only on success, so a refused text
 * leaves the caller's value as it was.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>

#include "core/tools/FloatChars.h"

namespace {
template <typename T>
bool ParseWhole(const std::string& text, T* value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  T v{};
  auto r = std::from_chars(begin, end, v);
  // from_chars skips no leading blanks and stops at the first character it cannot use, so " 5" and
  // "12abc" both fail here.
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return false;
  *value = v;
  return true;
}
}  // namespace

bool ParseFiniteNumber(const std::string& text, double* value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  double v = 0;
  auto r = floatchars::FromChars(begin, end, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool ParseWholeNumber(const std::string& text, int64_t* value) { return ParseWhole(text, value); }

// For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of wrapping to
// a huge number.
bool ParseUnsignedNumber(const std::string& text, uint64_t* value) {
  return ParseWhole(text, value);
}
