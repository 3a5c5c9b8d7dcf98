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
  // Sleeps up to `seconds`, or less when an input event arrives first (true then; the event
  // stays queued for the input source).
  virtual bool WaitForInput(double seconds) {
    SleepFor(seconds);
    return false;
  }
};

// The real one: steady_clock, SDL_Delay to sleep, SDL's event queue to wait for input.
class SteadyFrameClock : public FrameClock {
 public:
  double Now() override;
  void SleepFor(double seconds) override;
  bool WaitForInput(double seconds) override;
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
  // Input "arrives" after `seconds` of the next wait (negative: never).
  bool WaitForInput(double seconds) override {
    if (inputAfter_ >= 0 && inputAfter_ < seconds) {
      SleepFor(inputAfter_);
      inputAfter_ = -1;
      return true;
    }
    SleepFor(seconds);
    return false;
  }
  void InputAfter(double seconds) { inputAfter_ = seconds; }
  void Advance(double seconds) { now_ += seconds; }
  double Slept() const { return slept_; }
  int Sleeps() const { return sleeps_; }

 private:
  double now_ = 0;
  double slept_ = 0;
  int sleeps_ = 0;
  double inputAfter_ = -1;
};
