#pragma once

// The pace of the main save while nests produce. A production tick changes only the pending
// earnings; writing the whole save for every tick of every nest would write several times a
// second. Ticks mark the save as wanted here instead, and it is asked for at most once a
// second. Every other save request (a purchase, a collection, a placement) still goes out by
// the next frame, and carries the pending earnings with it. Pause and exit hand over what is
// waiting at once. Each game context keeps its own pace; the static calls work on the current
// game's.
class ProductionSave {
 public:
  static constexpr float kMinInterval = 1.0f;

  // A production tick refreshed the pending-earnings mirrors.
  static void MarkChanged();
  // Once a frame: asks for the save when one is waiting and a second has passed since the
  // last request.
  static void Update(float dt);
  // Asks for the save now when one is waiting (pause, exit).
  static void FlushNow();
  static bool Waiting();

 private:
  static ProductionSave& Get();

  bool waiting_ = false;
  float sinceRequest_ = kMinInterval;
};
