/*
 * Turns the installed clock's reading into whole-second stamps, local midnights and countdown
 * texts. Day stamps are built from the same stamp, so a replaced clock moves both together.
 */
#include "core/time/TimeTool.h"

#include <cfenv>
#include <cmath>
#include <ctime>

#include "core/time/Clock.h"

int64_t TimeTool::s_DeltaTime = 0;

namespace {
const Clock* installed = nullptr;

std::string TwoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

void TimeTool::SetClock(const Clock* clock) { installed = clock; }

const Clock& TimeTool::GetClock() {
  static const SystemClock system;
  return installed ? *installed : system;
}

int64_t TimeTool::GetTimeStamp() {
  // nearbyint rounds halves to even under the default rounding mode.
  const auto seconds = static_cast<int64_t>(std::nearbyint(GetClock().Now()));
  // Integer division drops part seconds toward zero: an offset of 1999 adds 1.
  return seconds + s_DeltaTime / 1000;
}

int64_t TimeTool::GetTimeDate(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Lets mktime work out daylight saving for midnight itself; the flag of the input moment could
  // be an hour off on a changeover day.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

int64_t TimeTool::GetTimeDate() { return GetTimeDate(GetTimeStamp()); }

std::string TimeTool::showTimeStr(int64_t time, bool isShowSecond) {
  if (time < 0) time = 0;
  // Under an hour the hours are left out: 125 gives "02:05", or "02" without seconds.
  if (time < 3600) {
    const int64_t m = time / 60;
    const int64_t s = time % 60;
    std::string text = (time < 600 ? "0" : "") + std::to_string(m);
    if (isShowSecond) text += ":" + TwoDigits(s);
    return text;
  }
  const int64_t h = time / 3600;
  const int64_t m = time % 3600 / 60;
  const int64_t s = time % 60;
  // 35999 is 9:59:59, the last time whose hour has one digit; 3600 gives "01:00:00".
  std::string text = (time <= 35999 ? "0" : "") + std::to_string(h) + ":" + TwoDigits(m);
  if (isShowSecond) text += ":" + TwoDigits(s);
  return text;
}
