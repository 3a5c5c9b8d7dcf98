#pragma once

// The pace of the main save while nests produce. A production tick changes only the pending
// earnings; writing the whole save for every tick of every nest would write several times a
// second. Ticks mark their records produced (GameManager::markProduced) instead, and they are
// made due at most once a second. Every other change (a purchase, a collection, a placement)
// is still written by the next frame, and carries the pending earnings with it. Pause and exit
// hand over what is waiting at once. Each game context keeps its own pace; the static calls
// work on the current game's.
class ProductionSave {
 public:
  static constexpr float kMinInterval = 1.0f;

  // Once a frame: makes the produced records due when a second has passed since the last
  // request.
  static void Update(float dt);
  // Makes the produced records due now (pause, exit).
  static void FlushNow();
  // Production changed records that are not due yet.
  static bool Waiting();

 private:
  static ProductionSave& Get();

  float sinceRequest_ = kMinInterval;
};
