/*
 * Tests the duration text, the rounding of the current time and the cut to local midnight. The
 * clock and the time zone are process-wide, so each test that sets one also resets it.
 */
#include <gtest/gtest.h>

#include "core/time/Clock.h"
#include "core/time/TimeTool.h"

namespace {

TEST(TimeToolTest, ShowTimeStr) {
  struct Case {
    int64_t seconds;
    bool withSeconds;
    const char* text;
  };
  // Hours appear once there are any and do not wrap into days: 90061 seconds is 25:01:01. Without
  // seconds the rest is dropped, so 599 gives "09".
  const Case cases[] = {
      {59, true, "00:59"},       {600, true, "10:00"},      {3600, true, "01:00:00"},
      {36000, true, "10:00:00"}, {90061, true, "25:01:01"}, {3599, false, "59"},
      {0, true, "00:00"},        {599, false, "09"},        {3660, false, "01:01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeTool::showTimeStr(c.seconds, c.withSeconds), c.text) << c.seconds;
  }
}

TEST(TimeToolTest, TimeStampRoundsHalvesToEvenFromTheInstalledClock) {
  ManualClock clock(1000.5);
  TimeTool::SetClock(&clock);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1000);
  clock.Set(1001.5);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1002);
  clock.Set(1001.4);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1001);
  // The installed clock is a local object, so it must be detached before it goes out of scope.
  TimeTool::SetClock(nullptr);
}

TEST(TimeToolTest, DayStampsOfLateEveningAndEarlyNextMorningDifferByADay) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  // 2026-03-10 23:59 and 2026-03-11 00:01 in UTC+8.
  const int64_t lateEvening = 1773158340;
  const int64_t earlyMorning = lateEvening + 120;
  EXPECT_EQ(TimeTool::GetTimeDate(earlyMorning) - TimeTool::GetTimeDate(lateEvening), 86400);
  // The stamp is local midnight: 1773158340 - 1773072000 = 86340 seconds, which is 23:59.
  EXPECT_EQ(TimeTool::GetTimeDate(lateEvening), 1773072000);
  unsetenv("TZ");
  tzset();
}

}  // namespace
