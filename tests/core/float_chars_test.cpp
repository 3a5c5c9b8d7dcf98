// The floating-point text helpers give the standard library's results; the browser build runs
// these same cases against its own implementation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/tools/FloatChars.h"

namespace {

// Large and small values are written out in full, so 1e21 becomes a 1 with 21 zeros, and whole
// numbers get no decimal point.
TEST(FloatCharsTest, FixedShortestReadsBackWithoutExponent) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},
      {0.1, "0.1"},
      {123.45, "123.45"},
      {-2.5, "-2.5"},
      {1e21, "1000000000000000000000"},
      {92233720368.54, "92233720368.54"},
      {0.000125, "0.000125"},
  };
  for (const auto& c : cases) EXPECT_EQ(floatchars::FixedShortest(c.value), c.text) << c.value;
}

TEST(FloatCharsTest, ShortestFloatTextReadsBackAsTheSameFloat) {
  // 16777217 is one above 2 to the 24th and has no exact float, so the literal is already rounded
  // to 16777216 before the test sees it.
  const float values[] = {0.1f, 1.5f, 0.3333333f, 1e-7f, 3.4e38f, -12.75f, 16777217.f};
  for (float v : values) {
    const std::string text = floatchars::Shortest(v);
    // Exact equality is intended: the text must lead back to the very same float, not a near one.
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
  // Reading back alone would also accept longer texts such as 0.100000001; these two pin the
  // shortest form.
  EXPECT_EQ(floatchars::Shortest(1.5f), "1.5");
  EXPECT_EQ(floatchars::Shortest(0.1f), "0.1");
}

TEST(FloatCharsTest, FromCharsTakesWhatFromCharsTakes) {
  struct Case {
    const char* text;
    std::errc ec;
    // Counted from the start of the text. It is 0 when no number is found, but covers all of
    // 1e400, which is well formed and merely too large.
    size_t used;  // characters read
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-2.25abc", std::errc(), 5, -2.25},
      {"3e2", std::errc(), 3, 300},
      {"1e", std::errc(), 1, 1},
      {"inf", std::errc(), 3, inf},
      {"0x10", std::errc(), 1, 0},  // the hex prefix is not read
      {"", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"+1", std::errc::invalid_argument, 0, 0},
      {".", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {"1e400", std::errc::result_out_of_range, 5, 0},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    double value = 0;
    const auto r = floatchars::FromChars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(r.ec, c.ec) << text;
    EXPECT_EQ(static_cast<size_t>(r.ptr - text.data()), c.used) << text;
    // The value is compared only on success, so the 0 in the failing rows is just a filler.
    if (c.ec == std::errc()) {
      EXPECT_EQ(value, c.value) << text;
    }
  }
}

}  // namespace
