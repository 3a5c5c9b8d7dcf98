#pragma once

#include <cstdint>
#include <deque>
#include <random>

// The one source of randomness for the rules and draws. Tests install a seeded source or a
// scripted one that replays chosen values.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A whole number uniformly from [low, high); returns low when the range is empty.
  virtual int64_t Range(int64_t low, int64_t high) = 0;
  // A real number uniformly from [low, high].
  virtual double Uniform(double low, double high) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed = std::random_device{}()) : engine_(seed) {}
  int64_t Range(int64_t low, int64_t high) override {
    if (high <= low) return low;
    return std::uniform_int_distribution<int64_t>(low, high - 1)(engine_);
  }
  double Uniform(double low, double high) override {
    if (high <= low) return low;
    return std::uniform_real_distribution<double>(low, high)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

// Replays queued values; each Range/Uniform call takes the next one (clamped into range).
// When the queue runs dry it returns the low end.
class ScriptedRandom final : public RandomSource {
 public:
  void Push(double value) { values_.push_back(value); }
  int64_t Range(int64_t low, int64_t high) override {
    if (high <= low) return low;
    int64_t v = static_cast<int64_t>(Next(static_cast<double>(low)));
    if (v < low) v = low;
    if (v >= high) v = high - 1;
    return v;
  }
  double Uniform(double low, double high) override {
    double v = Next(low);
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
  }
  bool Empty() const { return values_.empty(); }

 private:
  double Next(double fallback) {
    if (values_.empty()) return fallback;
    double v = values_.front();
    values_.pop_front();
    return v;
  }
  std::deque<double> values_;
};

// The process-wide source, replaceable by tests.
class Random {
 public:
  static RandomSource& Get();
  // Installs a source (not owned); nullptr restores the default seeded source.
  static void Set(RandomSource* source);
};
