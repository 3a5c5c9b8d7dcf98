/*
 * Turns int64 amounts into short texts with a unit, reads unit-prefixed amounts back, and holds
 * the screen size with the scale derived from it. The two formatters divide in integers first, so
 * digits beyond two decimals are dropped, not rounded. Their output puts the unit last ("1.23K"),
 * while parseBigStr expects it first ("K_1.23"), so the texts do not round-trip.
 */
#include "core/tools/GameTool.h"

#include <charconv>
#include <cmath>

#include "core/state/GameManager.h"
#include "core/tools/FloatChars.h"

float GameTool::viewScale = 1.0f;

namespace {
int screenW = GameTool::width;
int screenH = GameTool::height;

// The shortest decimal text that reads back as the same number, never in exponent form.
// Doubles keep the two decimals exact even for the largest amounts.
std::string Shortest(double value) { return floatchars::FixedShortest(value); }
}  // namespace

// A zero or negative size is ignored, which keeps the earlier values and avoids dividing by zero.
// A 1500 pixel wide screen gives a viewScale of 0.5.
void GameTool::setScreenSize(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return;
  screenW = screenWidth;
  screenH = screenHeight;
  viewScale = static_cast<float>(width) / static_cast<float>(screenWidth);
}

int GameTool::screenWidth() { return screenW; }
int GameTool::screenHeight() { return screenH; }

// 12000 / 100 is 120, then / 100 gives 1.2, shown as "1.2万"; trailing zeros vanish.
std::string GameTool::getBigStrCHN(int64_t val) {
  if (val >= 100000000) return Shortest(static_cast<double>(val / 1000000) / 100) + "亿";
  if (val >= 10000) return Shortest(static_cast<double>(val / 100) / 100) + "万";
  if (val >= 1000) return Shortest(static_cast<double>(val / 10) / 100) + "千";
  return std::to_string(val);
}

std::string GameTool::getBigStrEN(int64_t val) {
  struct Unit {
    int64_t from;
    int64_t divisor;
    const char* name;
  };
  // Ordered largest first, because the loop takes the first unit that val reaches. Each divisor is
  // a hundredth of its threshold, leaving two decimals.
  static const Unit units[] = {
      {1000000000000000000LL, 10000000000000000LL, "BB"},
      {1000000000000000LL, 10000000000000LL, "AA"},
      {1000000000000LL, 10000000000LL, "T"},
      {1000000000LL, 10000000LL, "B"},
      {1000000LL, 10000LL, "M"},
      {1000LL, 10LL, "K"},
  };
  for (const auto& unit : units) {
    if (val < unit.from) continue;
    std::string text = Shortest(static_cast<double>(val / unit.divisor) / 100);
    // Keeps five characters, point included: 123456 becomes 123.45, then "123.4K".
    if (text.size() > 4) text = text.substr(0, 5);
    return text + unit.name;
  }
  return std::to_string(val).substr(0, 5);
}

int64_t GameTool::parseBigStr(const std::string& str) {
  if (str.empty() || str == "0") return 0;
  const auto split = str.find('_');
  const std::string unit = split == std::string::npos ? "" : str.substr(0, split);
  const std::string number = split == std::string::npos ? str : str.substr(split + 1);
  int64_t scale = 1;
  if (unit == "K")
    scale = 1000LL;
  else if (unit == "M")
    scale = 1000000LL;
  else if (unit == "B")
    scale = 1000000000LL;
  else if (unit == "T")
    scale = 1000000000000LL;
  else if (unit == "AA")
    scale = 1000000000000000LL;
  else if (unit == "BB")
    scale = 1000000000000000000LL;
  int64_t whole = 0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  auto result = std::from_chars(first, last, whole);
  // The integer result counts only if it used the whole text; "1.5" stops at the point and goes on
  // to the floating-point parse, giving 1500 for "K_1.5".
  if (result.ec == std::errc() && result.ptr == last) return whole * scale;
  // A number with a fraction ("K_1.5").
  double fraction = 0;
  auto real = floatchars::FromChars(first, last, fraction);
  if (real.ec != std::errc()) return 0;
  return static_cast<int64_t>(fraction * static_cast<double>(scale));
}

std::string GameTool::GetQuColor(int index) {
  static const char* colours[] = {"#ffffff", "#9fe192", "#929fe1", "#e292a3", "#ffb475"};
  if (index < 0 || index > 4) return colours[0];
  return colours[index];
}

bool GameTool::isLongSceen() {
  // The limit is inclusive: 1080 x 2160 counts as long, the 750 x 1334 default does not.
  return static_cast<float>(screenH) / static_cast<float>(screenW) >= 2.0f;
}

bool GameTool::isTiaoGK() { return isEidtor() || GameManager::isDebug || GameManager::isWXInit; }
