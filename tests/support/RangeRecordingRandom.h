#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/random/RandomSource.h"

// Replays queued values like ScriptedRandom and also records the bounds of every draw, so a
// test can check which range a rule drew from, not just what came out.
class RangeRecordingRandom final : public RandomSource {
 public:
  void Push(double value) { values_.push_back(value); }
  int64_t Range(int64_t low, int64_t high) override {
    ranges.emplace_back(low, high);
    if (high <= low) return low;
    auto v = static_cast<int64_t>(Next(static_cast<double>(low)));
    if (v < low) v = low;
    if (v >= high) v = high - 1;
    return v;
  }
  double Uniform(double low, double high) override {
    uniforms.emplace_back(low, high);
    double v = Next(low);
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
  }

  std::vector<std::pair<int64_t, int64_t>> ranges;
  std::vector<std::pair<double, double>> uniforms;

 private:
  double Next(double fallback) {
    if (values_.empty()) return fallback;
    double v = values_.front();
    values_.pop_front();
    return v;
  }
  std::deque<double> values_;
};
