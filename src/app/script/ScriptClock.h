#pragma once

#include <functional>
#include <optional>

#include "core/time/Clock.h"

// The game's clock for scripted and repeatable runs. With a start time (--clock T) it reads
// T plus the game time played, so a run reads the same times frame by frame whatever the
// machine's speed; without one it reads the system clock. `clock +S` / `clock -S` move it
// by an offset: only the game's clock moves, game time and frame pacing do not.
class ScriptClock final : public Clock {
 public:
  explicit ScriptClock(std::optional<double> start) : start_(start) {}

  double Now() const override;
  void Move(double seconds) { offset_ += seconds; }
  // Game seconds played so far (set once the app exists; 0 before the first frame).
  void SetGameTime(std::function<double()> gameTime) { gameTime_ = std::move(gameTime); }
  // Keeps the game time read last, for when the app that gave it goes away.
  void FreezeGameTime();

 private:
  std::optional<double> start_;
  double offset_ = 0;
  std::function<double()> gameTime_;
  SystemClock system_;
};
