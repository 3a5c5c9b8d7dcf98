#pragma once

#include <cstdint>
#include <string>

// Numbers typed by people (the command line, scripts): plain decimal text, finite, in range.
// "nan", "inf", "1e400", "12abc" and "" are refused.
bool ParseFiniteNumber(const std::string& text, double* value);
bool ParseWholeNumber(const std::string& text, int64_t* value);
bool ParseUnsignedNumber(const std::string& text, uint64_t* value);

// The longest game time a run or a step may ask for: a year.
inline constexpr double kMaxGameSeconds = 365.0 * 24 * 3600;
