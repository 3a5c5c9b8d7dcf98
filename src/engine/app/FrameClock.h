#pragma once

// Wall-clock time for frame pacing, injectable so that tests can run the loop without
// waiting (and check that it sleeps rather than spins). Game time is not this: it is the
// sum of fixed frame steps.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds on a monotonic clock.
  virtual double Now() = 0;
  virtual void SleepFor(double seconds) = 0;
};

// The real one: steady_clock, and SDL_Delay to sleep.
class SteadyFrameClock : public FrameClock {
 public:
  double Now() override;
  void SleepFor(double seconds) override;
};

// For tests: time moves only when told to or when the loop sleeps.
class ManualFrameClock : public FrameClock {
 public:
  double Now() override { return now_; }
  void SleepFor(double seconds) override {
    now_ += seconds;
    slept_ += seconds;
    ++sleeps_;
  }
  void Advance(double seconds) { now_ += seconds; }
  double Slept() const { return slept_; }
  int Sleeps() const { return sleeps_; }

 private:
  double now_ = 0;
  double slept_ = 0;
  int sleeps_ = 0;
};
