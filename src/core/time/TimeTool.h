#pragma once

#include <cstdint>
#include <string>

class Clock;

// Time stamps, day stamps and countdown texts. Reads the one installed clock.
class TimeTool {
 public:
  // Milliseconds added to the clock; 0 and never changed by the game.
  static int64_t s_DeltaTime;

  // Installs the clock everything reads (not owned); nullptr restores the system clock.
  static void SetClock(const Clock* clock);
  static const Clock& GetClock();

  // Whole seconds since 1970-01-01 00:00 UTC (nearest second, halves to even).
  static int64_t GetTimeStamp();
  // Time stamp of 00:00 local time of the local day that contains `time`.
  static int64_t GetTimeDate(int64_t time);
  // Today's day stamp.
  static int64_t GetTimeDate();
  // "mm", "mm:ss", "hh:mm" or "hh:mm:ss" for a count of seconds.
  static std::string showTimeStr(int64_t time, bool isShowSecond);
};
