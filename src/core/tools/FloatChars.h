#pragma once

#include <charconv>
#include <string>

// Floating-point numbers to and from text, as std::to_chars and std::from_chars do them. The
// browser build's standard library has only the integer forms, so it has its own way to the
// same results (core/tools/browser/FloatChars.cpp).
namespace floatchars {

// The shortest text in fixed notation (never an exponent) that reads back as `value`.
std::string FixedShortest(double value);
// The shortest text that reads back as `value` as a float.
std::string Shortest(float value);
// std::from_chars(first, last, value, std::chars_format::general).
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace floatchars
