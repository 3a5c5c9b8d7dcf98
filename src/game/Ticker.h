#pragma once

// A periodic tick counted in frame time: it fires when the period is reached and starts
// counting again from zero, so a long frame gives one tick, never a catch-up burst.
class Ticker {
 public:
  explicit Ticker(float period = 1) : period_(period) {}

  // Adds a frame; true when the tick is due (the count starts over).
  bool Advance(float dt) {
    count_ += dt;
    if (count_ < period_) return false;
    count_ = 0;
    return true;
  }
  void Reset() { count_ = 0; }
  float Count() const { return count_; }
  float Period() const { return period_; }
  void SetPeriod(float period) { period_ = period; }

 private:
  float count_ = 0;
  float period_;
};
